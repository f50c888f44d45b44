// This test process as an assistive technology: libatspi's client on an AccessibilityBus,
// which finds a program's registered application and walks, reads and acts on its accessible
// objects as a screen reader does. libatspi connects once per process, so one client serves a
// whole test program, and its bus must outlive it.
#pragma once

#include <atspi/atspi.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/accessibility_bus.h"

// One accessible object, held by reference; empty when nothing was found. A call that fails
// throws, saying why.
class AccessibleObject {
 public:
  AccessibleObject() = default;
  explicit AccessibleObject(AtspiAccessible* owned) : object_(owned) {}
  AccessibleObject(const AccessibleObject& other);
  AccessibleObject& operator=(const AccessibleObject& other);
  ~AccessibleObject();
  explicit operator bool() const { return object_ != nullptr; }
  AtspiAccessible* Raw() const { return object_; }

  std::string Name() const;
  AtspiRole Role() const;
  std::string RoleName() const;
  bool HasState(AtspiStateType state) const;
  std::vector<AccessibleObject> Children() const;
  // The objects below this one, in tree order, that belong to the same application and for
  // which wanted holds (objects that other processes embed, such as web content, are not
  // entered).
  std::vector<AccessibleObject> FindAll(
      const std::function<bool(const AccessibleObject&)>& wanted) const;
  std::vector<AccessibleObject> FindAll(AtspiRole role) const;

  // The names of the object's actions, and doing one by name.
  std::vector<std::string> ActionNames() const;
  void DoAction(const std::string& name) const;
  // The object's rectangle on the screen.
  AtspiRect ScreenExtents() const;

  // The tree below the object, down to depth levels, one "role "name"" line an object, for
  // failure messages.
  std::string Outline(int depth) const;

 private:
  AtspiAccessible* object_ = nullptr;
};

class AtspiClient {
 public:
  explicit AtspiClient(const AccessibilityBus& bus);
  ~AtspiClient();
  AtspiClient(const AtspiClient&) = delete;
  AtspiClient& operator=(const AtspiClient&) = delete;

  // The application that process pid has registered, waiting up to timeout_ms for it.
  AccessibleObject Application(pid_t pid, int timeout_ms);
  // The application's top-level window of the given role and name, waiting up to timeout_ms.
  AccessibleObject Window(const AccessibleObject& application, AtspiRole role,
                          const std::string& name, int timeout_ms);
  // Asks condition until it holds or timeout_ms have passed, handling the bus's messages in
  // between; whether it held.
  bool PollUntil(const std::function<bool()>& condition, int timeout_ms);

 private:
  std::string saved_session_address_;
  bool had_session_address_ = false;
};
