# Skin data: the build-time generator that draws the skin and the generated container embedded
# as a GResource (verbolo_skin_resources). The program reads the embedded bytes through the GTK
# backend (platform/gtk/skin/skin_resource.cpp) with the container reader of verbolo_common.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

add_executable(verbolo_skin_generator
  tools/skin/control_drawings.cpp
  tools/skin/main.cpp
  tools/skin/palette.cpp
  tools/skin/scroll_tab_drawings.cpp
  tools/skin/skin_canvas.cpp
  tools/skin/skin_drawings.cpp
  tools/skin/skin_preview.cpp
  tools/skin/skin_records.cpp
  tools/skin/title_bar_drawings.cpp)
verbolo_include_root(verbolo_skin_generator PRIVATE tools/skin)
target_link_libraries(verbolo_skin_generator PRIVATE verbolo_common PkgConfig::CAIRO
  PkgConfig::GLIB)

set(VERBOLO_SKIN_DIR ${CMAKE_BINARY_DIR}/generated/skin)
set(VERBOLO_SKIN_FILE ${VERBOLO_SKIN_DIR}/verbolo.skin)
set(VERBOLO_SKIN_PREVIEW ${VERBOLO_SKIN_DIR}/skin_preview.png)
add_custom_command(
  OUTPUT ${VERBOLO_SKIN_FILE} ${VERBOLO_SKIN_PREVIEW}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VERBOLO_SKIN_DIR}
  COMMAND verbolo_skin_generator ${VERBOLO_SKIN_FILE} --preview ${VERBOLO_SKIN_PREVIEW}
  DEPENDS verbolo_skin_generator
  COMMENT "Drawing the skin")
add_custom_target(verbolo_skin_file DEPENDS ${VERBOLO_SKIN_FILE})

set(VERBOLO_SKIN_GRESOURCE_XML ${CMAKE_SOURCE_DIR}/resources/skin/skin.gresource.xml)
set(VERBOLO_SKIN_RESOURCE_C ${VERBOLO_SKIN_DIR}/skin_resources.c)
verbolo_compile_resources(${VERBOLO_SKIN_RESOURCE_C} XML ${VERBOLO_SKIN_GRESOURCE_XML}
  SOURCEDIR ${VERBOLO_SKIN_DIR} C_NAME verbolo_skin DEPENDS ${VERBOLO_SKIN_FILE}
  COMMENT "Embedding the skin")
# An object library, so the resource's registering constructor is linked into every program
# that uses it rather than dropped as an unreferenced archive member.
add_library(verbolo_skin_resources OBJECT ${VERBOLO_SKIN_RESOURCE_C})
target_link_libraries(verbolo_skin_resources PUBLIC PkgConfig::GLIB)
