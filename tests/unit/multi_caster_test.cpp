// The dispatcher of application events: newest component first, every handler called with
// the same message and flag, destroyed components left out, exceptions falling back to the
// default report when no component takes them.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/common/application_events.h"
#include "platform/common/multi_caster.h"

namespace {

// Each test builds components on one dispatcher, sets their handlers, sends an event through the
// application's slots or straight to the dispatcher, and compares what the handlers recorded.
// Member order matters: the dispatcher holds references to the slots and writes to the list of
// shown errors, so both come before it. The owner comes last and so is destroyed first, taking its
// components with it while the dispatcher they joined still exists. The last test leaves the
// dispatcher out and checks the order in which ownership destroys components.
class MultiCasterTest : public testing::Test {
 protected:
  verbolo::ApplicationEventSlots slots;
  std::vector<std::string> shown;
  TMultiCaster caster{slots, [this](const std::exception& e) { shown.push_back(e.what()); }};
  TComponent owner{nullptr};
};

TEST_F(MultiCasterTest, OffersEachMessageToEveryComponentNewestFirstWithTheSameRecord) {
  std::vector<std::string> calls;
  std::vector<tagMSG*> records;
  std::vector<bool*> flags;
  for (const char* name : {"first", "second", "third"}) {
    auto* events = new TApplicationEvents(&owner, caster);
    events->OnMessage = [&, name](tagMSG& Msg, bool& Handled) {
      calls.push_back(name);
      // Addresses are kept rather than values, to prove that all handlers share the caller's own
      // record and flag and get no copies.
      records.push_back(&Msg);
      flags.push_back(&Handled);
      if (std::string(name) == "third") Handled = true;  // does not stop the others
    };
  }
  tagMSG msg;
  msg.message = message_numbers::WM_RBUTTONDOWN;
  bool handled = false;
  // Asserted, not just expected, because the next line calls through the slot.
  ASSERT_TRUE(slots.OnMessage) << "the dispatcher takes over the application's slot";
  slots.OnMessage(msg, handled);
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_EQ(records, (std::vector<tagMSG*>(3, &msg)));
  EXPECT_EQ(flags, (std::vector<bool*>(3, &handled)));
  EXPECT_TRUE(handled);
}

TEST_F(MultiCasterTest, LeavesOutComponentsThatAreGoneEvenDuringADispatch) {
  std::vector<int> calls;
  auto* a = new TApplicationEvents(&owner, caster);
  auto* b = new TApplicationEvents(&owner, caster);
  auto* c = new TApplicationEvents(&owner, caster);
  a->OnMessage = [&](tagMSG&, bool&) { calls.push_back(1); };
  b->OnMessage = [&](tagMSG&, bool&) { calls.push_back(2); };
  c->OnMessage = [&](tagMSG&, bool&) {
    calls.push_back(3);
    // The newest handler runs first, so b is destroyed before its turn and the dispatch must go on
    // to a without touching it: 3, then 1.
    delete b;  // a handler may destroy another component
    // This handler runs again in the second dispatch, where deleting a null pointer does nothing.
    b = nullptr;
  };
  tagMSG msg;
  bool handled = false;
  caster.DoMessage(msg, handled);
  EXPECT_EQ(calls, (std::vector<int>{3, 1}));
  EXPECT_EQ(caster.Count(), 2u);
  delete a;
  calls.clear();
  caster.DoMessage(msg, handled);
  EXPECT_EQ(calls, (std::vector<int>{3}));
}

// Ignoring the cancellation would give 2, 1, 2, 1; letting it last beyond its dispatch would give
// a single 2.
TEST_F(MultiCasterTest, CancelledDispatchStopsAfterTheCurrentHandlerOnly) {
  std::vector<int> calls;
  auto* older = new TApplicationEvents(&owner, caster);
  auto* newer = new TApplicationEvents(&owner, caster);
  older->OnIdle = [&](TObject*, bool&) { calls.push_back(1); };
  newer->OnIdle = [&](TObject*, bool&) {
    calls.push_back(2);
    caster.CancelDispatch();
  };
  bool done = true;
  caster.DoIdle(nullptr, done);
  caster.DoIdle(nullptr, done);  // the next dispatch starts afresh
  EXPECT_EQ(calls, (std::vector<int>{2, 2}));
}

TEST_F(MultiCasterTest, ExceptionsGoToComponentsThatTakeThemElseToTheDefaultReport) {
  // A component with only a message handler does not count as taking exceptions, so the first
  // error still reaches the default report.
  auto* quiet = new TApplicationEvents(&owner, caster);
  quiet->OnMessage = [](tagMSG&, bool&) {};
  slots.OnException(nullptr, std::runtime_error("boom"));
  EXPECT_EQ(shown, std::vector<std::string>{"boom"});

  std::vector<std::string> taken;
  auto* taker = new TApplicationEvents(&owner, caster);
  taker->OnException = [&](TObject*, const std::exception& e) { taken.push_back(e.what()); };
  slots.OnException(nullptr, std::runtime_error("second"));
  EXPECT_EQ(taken, std::vector<std::string>{"second"});
  // Still only "boom": an error a component takes is not reported a second time.
  EXPECT_EQ(shown.size(), 1u);
}

TEST(Components, OwnerDestroysWhatItOwnsNewestFirst) {
  std::vector<std::string> destroyed;
  struct Noted : TComponent {
    Noted(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TComponent(owner), name_(std::move(name)), log_(log) {}
    // The body of this destructor runs before the base class destroys the children, which is why
    // "b" is logged ahead of "b.child".
    ~Noted() override { log_.push_back(name_); }
    std::string name_;
    std::vector<std::string>& log_;
  };
  auto owner = std::make_unique<TComponent>(nullptr);
  new Noted(owner.get(), "a", destroyed);
  auto* b = new Noted(owner.get(), "b", destroyed);
  new Noted(b, "b.child", destroyed);
  new Noted(owner.get(), "c", destroyed);
  owner.reset();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b", "b.child", "a"}));
}

}  // namespace
