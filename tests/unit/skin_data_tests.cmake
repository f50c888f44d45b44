# The tests of the skin data: the reader in platform/common/skin/, the generator's palette in
# tools/skin/ and the generated skin that cmake/features/skin_data.cmake builds.
verbolo_add_test(skin_color_test LABEL unit
  SOURCES unit/skin_color_test.cpp
  LIBS verbolo_common)
verbolo_add_test(caption_colors_test LABEL unit
  SOURCES unit/caption_colors_test.cpp
  LIBS verbolo_common)
verbolo_add_test(skin_bmp_test LABEL unit
  SOURCES unit/skin_bmp_test.cpp
  LIBS verbolo_common)
verbolo_add_test(skin_container_test LABEL unit
  SOURCES unit/skin_container_test.cpp unit/skin_test_records.cpp
  LIBS verbolo_common)
# The rest test the generator and the generated skin on the build machine.
if(CMAKE_CROSSCOMPILING)
  return()
endif()
verbolo_add_test(skin_palette_test LABEL unit
  SOURCES unit/skin_palette_test.cpp ${CMAKE_SOURCE_DIR}/tools/skin/palette.cpp
  LIBS verbolo_common)
verbolo_include_root(skin_palette_test PRIVATE tools/skin)
verbolo_add_test(skin_generated_test LABEL unit
  SOURCES unit/skin_generated_test.cpp
  LIBS verbolo_gtk verbolo_skin_resources)
target_compile_definitions(skin_generated_test PRIVATE
  VERBOLO_SKIN_FILE="${VERBOLO_SKIN_FILE}")
add_dependencies(skin_generated_test verbolo_skin_file)
