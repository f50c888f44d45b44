// Components and their owners: the owner hears of each component made and gone, finds its
// components by name, and destroys them newest first, without hearing of those it destroys.
#include "platform/common/component.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// An owner that notes what it is told, and a component that notes when it goes.
class RecordingOwner : public TComponent {
 public:
  explicit RecordingOwner(std::vector<std::string>& log) : TComponent(nullptr), log_(log) {}
  ~RecordingOwner() override { DestroyComponents(); }

  using TComponent::DestroyComponents;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    // A component being made has no name yet; one that goes still has its own.
    log_.push_back((Operation == TOperation::opInsert ? "insert " : "remove ") +
                   (AComponent->Name().empty() ? std::string("?") : AComponent->Name()));
  }

 private:
  std::vector<std::string>& log_;
};

class Noted : public TComponent {
 public:
  Noted(TComponent* Owner, std::string name, std::vector<std::string>& log)
      : TComponent(Owner), log_(log) {
    SetName(std::move(name));
  }
  ~Noted() override { log_.push_back("destroy " + Name()); }

 private:
  std::vector<std::string>& log_;
};

TEST(Component, TheOwnerHearsOfEachComponentMadeAndOfEachThatGoesOnItsOwn) {
  std::vector<std::string> log;
  RecordingOwner owner(log);
  auto* first = new Noted(&owner, "first", log);
  auto* second = new Noted(&owner, "second", log);
  EXPECT_EQ(owner.Components(), (std::vector<TComponent*>{first, second}));
  delete first;
  EXPECT_EQ(owner.Components(), (std::vector<TComponent*>{second}));
  EXPECT_EQ(second->Owner(), &owner);
  EXPECT_EQ(log,
            (std::vector<std::string>{"insert ?", "insert ?", "destroy first", "remove first"}));
}

TEST(Component, DestroyingTheComponentsTakesTheNewestFirstAndTellsTheOwnerNothing) {
  std::vector<std::string> log;
  RecordingOwner owner(log);
  new Noted(&owner, "first", log);
  auto* second = new Noted(&owner, "second", log);
  new Noted(second, "owned by second", log);
  new Noted(&owner, "third", log);
  log.clear();
  owner.DestroyComponents();
  EXPECT_TRUE(owner.Components().empty());
  EXPECT_EQ(log, (std::vector<std::string>{"destroy third", "destroy second",
                                           "destroy owned by second", "destroy first"}));
}

TEST(Component, FindComponentLooksAtTheOwnedComponentsByTheirName) {
  std::vector<std::string> log;
  RecordingOwner owner(log);
  auto* pane = new Noted(&owner, "WebBrowser1", log);
  auto* inner = new Noted(pane, "Inner", log);
  new TComponent(&owner);  // no name
  EXPECT_EQ(owner.FindComponent("WebBrowser1"), pane);
  EXPECT_EQ(owner.FindComponent("webbrowser1"), nullptr) << "names are compared exactly";
  EXPECT_EQ(owner.FindComponent("Inner"), nullptr) << "only the owner's own components";
  EXPECT_EQ(pane->FindComponent("Inner"), inner);
  EXPECT_EQ(owner.FindComponent(""), nullptr) << "an empty name names no component";
}

}  // namespace
