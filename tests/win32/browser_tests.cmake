# The browser control's host proven under Wine: the probe (a Windows test program of ours, on
# GoogleTest) run by run_on_display.sh on its own Xvfb in a fresh Wine prefix, with
# the loopback proxy it starts itself. Included by the Windows build's tests; needs
# verbolo_win32_browser and GTest::gtest built with the cross compiler. The probe's file name
# is part of what it checks (the browser-emulation value is named after it).
add_executable(browser_host_probe
  ${CMAKE_CURRENT_LIST_DIR}/browser_host_probe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browser_probe_proxy.cpp)
verbolo_include_root(browser_host_probe PRIVATE tests/win32/browser_probe_proxy.h)
target_link_libraries(browser_host_probe PRIVATE verbolo_win32_browser GTest::gtest ws2_32)
add_test(NAME browser_host_wine_test
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_on_display.sh ${CMAKE_BINARY_DIR}/wine-browser_host_wine_test
          $<TARGET_FILE:browser_host_probe>)
set_tests_properties(browser_host_wine_test PROPERTIES LABELS wine TIMEOUT 400)
