/*
 * Reads and drives other programs' user interfaces through libatspi. The client first points this
 * process's session bus variable at the test's private bus and connects; it then finds a program
 * by process id and a window among that program's children. Accessible objects hold one counted
 * reference each and ask the program again on each query, so answers follow the live interface and
 * a query can throw once its object has gone. Searches and outlines are recursive walks built on
 * the child list. Waiting must go through the client's polling, which also lets libatspi handle
 * incoming events.
 */
#include "tests/support/atspi_client.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "tests/support/process_tools.h"

namespace {

[[noreturn]] void Fail(const std::string& what, GError* error) {
  // The message belongs to the error, so it is copied before the error is freed. A call can also
  // fail with a null result and no error set, hence the fallback text.
  const std::string why = error ? error->message : "no reason given";
  if (error) g_error_free(error);
  throw std::runtime_error(what + " over AT-SPI failed: " + why);
}

// Takes ownership of a string from libatspi and frees it. The text must not be null, so callers
// test for that first.
std::string Taken(gchar* text) {
  std::string copy = text;
  g_free(text);
  return copy;
}

// Objects of one application share its record: the cheap test of where an object lives.
bool SameApplication(AtspiAccessible* a, AtspiAccessible* b) {
  // Without the null test, two objects that both lack an application record would count as
  // belonging together.
  return a->parent.app && a->parent.app == b->parent.app;
}

}  // namespace

AccessibleObject::AccessibleObject(const AccessibleObject& other) : object_(other.object_) {
  if (object_) g_object_ref(object_);
}

AccessibleObject& AccessibleObject::operator=(const AccessibleObject& other) {
  // The new reference is taken before the old one is dropped: on self-assignment with a count of
  // 1, the other order would destroy the object before it was kept.
  if (other.object_) g_object_ref(other.object_);
  if (object_) g_object_unref(object_);
  object_ = other.object_;
  return *this;
}

AccessibleObject::~AccessibleObject() {
  if (object_) g_object_unref(object_);
}

std::string AccessibleObject::Name() const {
  GError* error = nullptr;
  gchar* name = atspi_accessible_get_name(object_, &error);
  // Null means the call failed; an object without a name gives an empty string, which is returned
  // as it is.
  if (!name) Fail("Reading a name", error);
  return Taken(name);
}

AtspiRole AccessibleObject::Role() const {
  GError* error = nullptr;
  const AtspiRole role = atspi_accessible_get_role(object_, &error);
  if (error) Fail("Reading a role", error);
  return role;
}

std::string AccessibleObject::RoleName() const {
  GError* error = nullptr;
  gchar* name = atspi_accessible_get_role_name(object_, &error);
  if (!name) Fail("Reading a role name", error);
  return Taken(name);
}

bool AccessibleObject::HasState(AtspiStateType state) const {
  // This call has no error argument, so unlike the other queries this one does not report a
  // failure by throwing.
  AtspiStateSet* states = atspi_accessible_get_state_set(object_);
  const bool has = atspi_state_set_contains(states, state);
  g_object_unref(states);
  return has;
}

std::vector<AccessibleObject> AccessibleObject::Children() const {
  GError* error = nullptr;
  const gint count = atspi_accessible_get_child_count(object_, &error);
  if (error) Fail("Counting children", error);
  std::vector<AccessibleObject> children;
  for (gint i = 0; i < count; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(object_, i, &error);
    if (error) Fail("Reading a child", error);
    // A null child is skipped, so the list can be shorter than the count, and a position in it
    // need not be the child's AT-SPI index.
    if (child) children.emplace_back(child);
  }
  return children;
}

std::vector<AccessibleObject> AccessibleObject::FindAll(
    const std::function<bool(const AccessibleObject&)>& wanted) const {
  // Depth first, parents before their children; the starting object itself is not tested. An error
  // from any object ends the whole search by throwing.
  std::vector<AccessibleObject> found;
  const std::function<void(const AccessibleObject&)> walk = [&](const AccessibleObject& at) {
    for (const AccessibleObject& child : at.Children()) {
      if (!SameApplication(child.Raw(), object_)) continue;
      if (wanted(child)) found.push_back(child);
      // The walk goes on below a match too, so a wanted object nested in another wanted one is
      // also found.
      walk(child);
    }
  };
  walk(*this);
  return found;
}

std::vector<AccessibleObject> AccessibleObject::FindAll(AtspiRole role) const {
  return FindAll([role](const AccessibleObject& object) { return object.Role() == role; });
}

std::vector<std::string> AccessibleObject::ActionNames() const {
  AtspiAction* action = atspi_accessible_get_action_iface(object_);
  if (!action) return {};
  GError* error = nullptr;
  const gint count = atspi_action_get_n_actions(action, &error);
  std::vector<std::string> names;
  // An error ends the loop but is thrown only after the action interface is released, so the
  // reference does not leak.
  for (gint i = 0; !error && i < count; ++i) {
    gchar* name = atspi_action_get_action_name(action, i, &error);
    if (name) names.push_back(Taken(name));
  }
  g_object_unref(action);
  if (error) Fail("Reading action names", error);
  return names;
}

void AccessibleObject::DoAction(const std::string& name) const {
  const std::vector<std::string> names = ActionNames();
  // The position in the list serves as the action's index: with "click" and "press", asking for
  // "press" does action 1. If a name occurs twice, the last one is taken.
  gint index = -1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) index = static_cast<gint>(i);
  }
  if (index < 0) throw std::runtime_error("The object has no action " + name);
  AtspiAction* action = atspi_accessible_get_action_iface(object_);
  GError* error = nullptr;
  const gboolean done = atspi_action_do_action(action, index, &error);
  g_object_unref(action);
  if (error) Fail("Doing " + name, error);
  // The call itself succeeded here, but the program answered that it did not do the action.
  if (!done) throw std::runtime_error("The object refused its action " + name);
}

AtspiRect AccessibleObject::ScreenExtents() const {
  AtspiComponent* component = atspi_accessible_get_component_iface(object_);
  if (!component) throw std::runtime_error("The object has no place on the screen");
  GError* error = nullptr;
  AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error);
  g_object_unref(component);
  if (!rect) Fail("Reading extents", error);
  // The rectangle is copied by value so that libatspi's allocation can be freed before returning.
  const AtspiRect copy = *rect;
  g_free(rect);
  return copy;
}

std::string AccessibleObject::Outline(int depth) const {
  std::string text;
  const std::function<void(const AccessibleObject&, int)> walk = [&](const AccessibleObject& at,
                                                                     int level) {
    // Two spaces for each level: a grandchild, at level 2, is indented by four. A depth of 0 gives
    // the object's own line alone.
    text += std::string(2 * level, ' ') + at.RoleName() + " \"" + at.Name() + "\"\n";
    if (level == depth) return;
    for (const AccessibleObject& child : at.Children()) {
      if (SameApplication(child.Raw(), object_)) walk(child, level + 1);
    }
  };
  try {
    walk(*this, 0);
  } catch (const std::runtime_error& error) {
    // The lines gathered so far are kept and the reason is added after them, so an object that
    // vanishes half-way does not cost the rest of the outline.
    text += error.what();
  }
  return text;
}

AtspiClient::AtspiClient(const AccessibilityBus& bus) {
  // libatspi looks for the bus as the programs do, through the session bus.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
    // Kept apart from the saved text so that the destructor can tell a variable that was unset
    // from one set to an empty string.
    had_session_address_ = true;
    saved_session_address_ = address;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.SessionAddress().c_str(), 1);
  unsetenv("AT_SPI_BUS_ADDRESS");
  // A program busy starting up answers slowly; libatspi's own limit is under a second.
  atspi_set_timeout(10000, 30000);
  // The environment must be in place before this call. A status of 1 means libatspi is already
  // initialised, so two clients cannot be alive at once in one process.
  const int status = atspi_init();
  if (status != 0) {
    throw std::runtime_error(status == 1 ? "libatspi was already connected in this process"
                                         : "libatspi cannot reach the accessibility bus");
  }
  // libatspi's cache stays on: it follows the programs' changes through their events, which
  // PollUntil lets it handle. Switched off, libatspi asks for missing states from inside its
  // own message dispatch and deadlocks.
}

AtspiClient::~AtspiClient() {
  atspi_exit();
  if (had_session_address_) {
    setenv("DBUS_SESSION_BUS_ADDRESS", saved_session_address_.c_str(), 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

bool AtspiClient::PollUntil(const std::function<bool()>& condition, int timeout_ms) {
  const auto deadline = Deadline(timeout_ms);
  for (;;) {
    // Handles all events already waiting, without blocking, so the condition sees an up-to-date
    // cache.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    // Tested before the deadline, so even a timeout of 0 gives one try. A slow call inside the
    // condition can make the wait run past the timeout.
    if (condition()) return true;
    if (MillisecondsLeft(deadline) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

AccessibleObject AtspiClient::Application(pid_t pid, int timeout_ms) {
  // Stays empty if the time runs out, so callers must check the result before querying it.
  AccessibleObject found;
  PollUntil(
      [&] {
        // The desktop's children are read afresh each round, since the program may register only
        // after the wait began.
        AccessibleObject desktop(atspi_get_desktop(0));
        std::vector<AccessibleObject> applications;
        try {
          applications = desktop.Children();
        } catch (const std::runtime_error&) {
          return false;  // an application went while the registry was being asked
        }
        for (const AccessibleObject& application : applications) {
          GError* error = nullptr;
          // An application that has just gone cannot say; it is not the one.
          const guint id = atspi_accessible_get_process_id(application.Raw(), &error);
          if (error) {
            g_error_free(error);
            continue;
          }
          if (static_cast<pid_t>(id) == pid) {
            found = application;
            return true;
          }
        }
        return false;
      },
      timeout_ms);
  return found;
}

AccessibleObject AtspiClient::Window(const AccessibleObject& application, AtspiRole role,
                                     const std::string& name, int timeout_ms) {
  AccessibleObject found;
  PollUntil(
      [&] {
        try {
          for (const AccessibleObject& window : application.Children()) {
            // Only direct children of the application are looked at, and the name must match
            // exactly. The name is asked for only when the role fits, which saves a call for the
            // other windows.
            if (window.Role() == role && window.Name() == name) {
              found = window;
              return true;
            }
          }
        } catch (const std::runtime_error&) {
          // A window that went while being asked: ask again.
        }
        return false;
      },
      timeout_ms);
  return found;
}
