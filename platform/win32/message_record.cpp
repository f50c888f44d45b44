/*
 * Copies a system message field by field into the program's record, rebuilding the point as a
 * TPoint.
 */
#include "platform/win32/message_record.h"

namespace verbolo::win32 {
tagMSG ToMessageRecord(const MSG& message) {
  tagMSG record;
  record.hwnd = message.hwnd;
  record.message = message.message;
  record.wParam = message.wParam;
  record.lParam = message.lParam;
  record.time = message.time;
  record.pt = TPoint{message.pt.x, message.pt.y};
  return record;
}
}  // namespace verbolo::win32
