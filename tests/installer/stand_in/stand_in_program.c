/* A test fixture, not part of Verbolo: a tiny Win32 program that the installer's test packs in
   place of verbolo.exe while developing the installer without the Windows build. Like the
   program, it writes its browser-emulation value at start-up (named after its own file name,
   under HKEY_CURRENT_USER) and shows one top-level window; its caption is kStandInCaption. It
   ends when that window is closed. */
#include <windows.h>

static const wchar_t kStandInCaption[] = L"Verbolo installer test stand-in";
static const wchar_t kEmulationKey[] =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

static void WriteEmulationValue(void) {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) ExitProcess(2);
  const wchar_t* name = path;
  for (const wchar_t* c = path; *c; ++c)
    if (*c == L'\\' || *c == L'/') name = c + 1;
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kEmulationKey, 0, NULL, 0, KEY_SET_VALUE, NULL, &key,
                      NULL) != ERROR_SUCCESS)
    ExitProcess(3);
  const DWORD mode = 11001;
  LSTATUS status = RegSetValueExW(key, name, 0, REG_DWORD, (const BYTE*)&mode, sizeof mode);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) ExitProcess(4);
}

static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR command_line, int show) {
  (void)previous;
  (void)command_line;
  WriteEmulationValue();
  WNDCLASSW window_class = {0};
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
  window_class.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  window_class.lpszClassName = L"VerboloInstallerTestStandIn";
  if (!RegisterClassW(&window_class)) return 5;
  HWND window = CreateWindowW(window_class.lpszClassName, kStandInCaption, WS_OVERLAPPEDWINDOW,
                              CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, NULL, NULL, instance, NULL);
  if (!window) return 6;
  ShowWindow(window, show);
  MSG message;
  while (GetMessageW(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return (int)message.wParam;
}
