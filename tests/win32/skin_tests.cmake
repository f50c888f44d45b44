# The skin's Windows drawing and window handling proven under Wine: skin_tests (a Windows test
# program of ours, on GoogleTest, carrying the built-in skin as its own RCDATA resource) run by
# run_on_display.sh on its own Xvfb in a fresh Wine prefix under the Chinese locale, once at
# 96 dots per inch and its scaling tests once more at 144. Included by the Windows build's tests
# by name; needs verbolo_win32_skin, GTest::gtest built with the cross compiler, and the skin
# container the host build generates (VERBOLO_HOST_SKIN_DIR).
set(VERBOLO_SKIN_TEST_RESOURCES ${CMAKE_BINARY_DIR}/generated/skin_test_resources.res.o)
add_custom_command(
  OUTPUT ${VERBOLO_SKIN_TEST_RESOURCES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${CMAKE_RC_COMPILER}
          --preprocessor=${CMAKE_C_COMPILER} --preprocessor-arg=-E
          --preprocessor-arg=-xc-header --preprocessor-arg=-DRC_INVOKED
          --include-dir=${VERBOLO_HOST_SKIN_DIR}
          --input=${CMAKE_CURRENT_LIST_DIR}/skin_resources.rc
          --output=${VERBOLO_SKIN_TEST_RESOURCES} --output-format=coff
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/skin_resources.rc ${VERBOLO_HOST_SKIN_DIR}/verbolo.skin
  COMMENT "Compiling the skin tests' resources"
  VERBATIM)

add_executable(skin_tests
  ${CMAKE_CURRENT_LIST_DIR}/skin_controls_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_frame_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_scaling_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_test_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/screenshot.cpp
  ${VERBOLO_SKIN_TEST_RESOURCES})
verbolo_include_root(skin_tests PRIVATE tests/win32/skin_test_support.h
  tests/win32/support/screenshot.h)
target_link_libraries(skin_tests PRIVATE verbolo_win32_skin GTest::gtest GTest::gtest_main)

# The screenshots the tests save (*.bmp) stay in this folder of the build. No window manager
# runs on the tests' display, and Wine is told so.
add_test(NAME skin_wine_test
  COMMAND ${CMAKE_COMMAND} -E env VERBOLO_WINE_UNMANAGED=1
          ${CMAKE_CURRENT_LIST_DIR}/run_on_display.sh ${CMAKE_BINARY_DIR}/wine-skin_wine_test
          $<TARGET_FILE:skin_tests>)
add_test(NAME skin_scaled_wine_test
  COMMAND ${CMAKE_COMMAND} -E env VERBOLO_WINE_UNMANAGED=1 VERBOLO_WINE_PIXELS_PER_INCH=144
          ${CMAKE_CURRENT_LIST_DIR}/run_on_display.sh ${CMAKE_BINARY_DIR}/wine-skin_scaled_wine_test
          $<TARGET_FILE:skin_tests> --gtest_filter=ScaledSkin*)
set_tests_properties(skin_wine_test skin_scaled_wine_test PROPERTIES LABELS wine TIMEOUT 400)

# The skin engine on the live main window, in the test's own process (label gui).
add_executable(skin_engine_tests
  ${CMAKE_CURRENT_LIST_DIR}/skin_engine_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_test_support.cpp)
verbolo_include_root(skin_engine_tests PRIVATE tests/win32/skin_test_support.h)
target_link_libraries(skin_engine_tests PRIVATE verbolo_win32_gui_support verbolo_win32_program
  GTest::gtest GTest::gtest_main)
add_test(NAME skin_engine_gui_test
  COMMAND ${CMAKE_COMMAND} -E env VERBOLO_WINE_UNMANAGED=1
          ${CMAKE_CURRENT_LIST_DIR}/run_on_display.sh ${CMAKE_BINARY_DIR}/wine-skin_engine_gui_test
          $<TARGET_FILE:skin_engine_tests>)
set_tests_properties(skin_engine_gui_test PROPERTIES LABELS gui TIMEOUT 300)
