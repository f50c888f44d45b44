// What the right-button spy (right_button_spy.cpp, a DLL that a message hook loads into the
// program under test) writes and the test reads: every right-button message that the
// program's thread takes from its queue, and every one that then reaches a window procedure.
// The record lives in a named shared memory block that the test makes before it hooks the
// program.
#pragma once

#include <windows.h>

namespace verbolo::win32_test {

inline constexpr wchar_t kRightButtonLogName[] = L"Local\\VerboloRightButtonLog";
// The hook procedure's exported name (stdcall, undecorated by the DLL's definition).
inline constexpr char kRightButtonHookName[] = "RightButtonHook";

enum class RightButtonStep : LONG { TakenFromQueue = 1, ReachedWindow = 2 };

struct RightButtonEntry {
  RightButtonStep step;
  UINT message;
  // The target window; a window handle's value is the same in every process.
  ULONG target;
};

struct RightButtonLog {
  static constexpr LONG kCapacity = 512;
  volatile LONG count;  // entries claimed; an entry is complete when ready says so
  RightButtonEntry entries[kCapacity];
  volatile LONG ready[kCapacity];
};

}  // namespace verbolo::win32_test
