# The build machine's half of a Windows test: main_window_picture_test compares the Linux
# program's main window with the picture the Windows program's side wrote
# (tests/win32/main_window_picture.sh runs both). Built here, in the Linux build, which the
# Windows build names as its host build and asks to make it; never run by this build's ctest,
# since it needs that picture.
add_executable(main_window_picture_test
  ${CMAKE_CURRENT_LIST_DIR}/main_window_picture_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_difference.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_zones.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_picture.cpp)
target_link_libraries(main_window_picture_test PRIVATE verbolo_test_main verbolo_ui verbolo_gtk
  verbolo_test_headers GTest::gtest)
# The skin the program is built with, as the skin's generator wrote it.
target_compile_definitions(main_window_picture_test PRIVATE
  VERBOLO_SKIN_FILE="${VERBOLO_SKIN_FILE}")
add_dependencies(main_window_picture_test verbolo_skin_file)
