# The skin's drawing and window handling on Windows (platform/win32/skin/): the skin's bitmaps
# as DIB sections, the skinned frame on any top-level window, the window menu, skinned push
# buttons, group boxes and tab control, the dialog-box hook, and the built-in skin read from
# the executable's RCDATA resource VERBOLO_SKIN. Included by the Windows build by name; the
# decisions it draws come from verbolo_common (platform/common/skin/).
add_library(verbolo_win32_skin STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dialog_skin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_look.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_resource_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_window_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinned_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinned_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinned_tab_control.cpp)
verbolo_include_root(verbolo_win32_skin PUBLIC platform/win32/skin)
# With the backend's way of reading the system's headers.
target_link_libraries(verbolo_win32_skin PUBLIC verbolo_common verbolo_win32_system comctl32
  msimg32 gdi32 user32)
