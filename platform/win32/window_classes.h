// The program's own window classes (forms, pages, the application window): each window's
// procedure hands its messages to the window's peer, and an exception that escapes a handler
// is reported by the default error report there, since none may cross the system's frames.
#pragma once

#include <windows.h>

#include "platform/controls.h"

namespace verbolo::win32 {

HINSTANCE ModuleInstance();

// Makes a window of the named class (registered on first use, with the arrow cursor and no
// background brush of its own) whose messages go to peer's WindowProc from WM_NCCREATE on.
// Throws std::runtime_error when the system does not make it.
HWND CreatePeerWindow(TControl::Peer& peer, const wchar_t* class_name, DWORD ex_style,
                      DWORD style, const wchar_t* text, int left, int top, int width, int height,
                      HWND parent);

// Makes a window of a system class (a static, a button, a tab control). Throws
// std::runtime_error when the system does not make it.
HWND CreateSystemWindow(const wchar_t* class_name, DWORD ex_style, DWORD style,
                        const wchar_t* text, int left, int top, int width, int height,
                        HWND parent);

// Detaches a peer window from its peer: later messages get the default handling.
void ForgetPeer(HWND window);

// What a window procedure does with an exception that escapes a handler: the default error
// report. Call inside a catch block.
void ReportHandlerException();

}  // namespace verbolo::win32
