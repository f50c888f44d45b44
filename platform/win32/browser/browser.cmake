# The system's browser control hosted in place, for the Windows build: BrowserHost with its
# client site, in-place site and frame, the event receiver, the windows that pages open and the
# browser-emulation setting. Included by the Windows build after verbolo_common is defined;
# the target sees its own folder and the common layer (exceptions and error texts).
add_library(verbolo_win32_browser STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ambient_properties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browser_emulation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browser_errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browser_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browser_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/client_site.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_sink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/in_place_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_file_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_failures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wide_text.cpp)
verbolo_include_root(verbolo_win32_browser PUBLIC platform/win32/browser)
target_link_libraries(verbolo_win32_browser PUBLIC verbolo_common
  ole32 oleaut32 uuid user32 advapi32)
