/*
 * Both raising functions walk down a chain of texts until one is not empty, and trim before the
 * test, so a description of nothing but spaces or full stops counts as none. The result code goes
 * into the exception beside the text.
 */
#include "platform/win32/browser/ole_failures.h"

#include <ole2.h>
#include <wrl/client.h>

#include "platform/common/error_text.h"
#include "platform/common/exceptions.h"
#include "platform/win32/browser/wide_text.h"

namespace verbolo::win32 {
namespace {
// The description the current call left, or empty. Taking it clears it, as it should be.
std::string ErrorInfoDescription() {
  Microsoft::WRL::ComPtr<IErrorInfo> info;
  // With no error object waiting the answer is S_FALSE, which FAILED would let through, hence the
  // comparison with S_OK.
  if (GetErrorInfo(0, &info) != S_OK || !info) return {};
  BSTR description = nullptr;
  if (FAILED(info->GetDescription(&description))) return {};
  std::string text = Narrow(std::wstring_view(description ? description : L"",
                                              description ? SysStringLen(description) : 0));
  SysFreeString(description);
  return text;
}
}  // namespace

std::string SystemTextOf(HRESULT code) {
  wchar_t* text = nullptr;
  // The system allocates the buffer, so text is passed as the address of a pointer. Inserts such
  // as %1 stay as they are, because no arguments are given to fill them.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return {};
  std::string utf8 = Narrow(std::wstring_view(text, length));
  LocalFree(text);
  return TrimErrorSourceText(utf8);
}

void RaiseOleSysError(HRESULT code) {
  std::string text = SystemTextOf(code);
  throw EOleSysError(text.empty() ? OleErrorFallbackText(code) : text, code);
}

void RaiseOleException(HRESULT code) {
  std::string text = TrimErrorSourceText(ErrorInfoDescription());
  if (text.empty()) text = SystemTextOf(code);
  throw EOleException(text.empty() ? OleErrorFallbackText(code) : text, code);
}

void ClearErrorInfo() { SetErrorInfo(0, nullptr); }

}  // namespace verbolo::win32
