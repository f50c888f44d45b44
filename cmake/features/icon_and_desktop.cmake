# The program's icon, drawn at build time; the Windows resource script that carries it with the
# version record and the manifest; the window icon bundle; and the Linux desktop files.

pkg_check_modules(ICON_CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft fontconfig)
pkg_check_modules(GDK_PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)

set(VERBOLO_RELEASE_DATE "2010-11-11" CACHE STRING
  "date of this release, for the AppStream metainfo")

# Icon and resource-script writers and their tables: no GTK, shared by the generators and tests.
add_library(verbolo_icon_format STATIC
  tools/icon/file_io.cpp
  tools/icon/icon_bitmap.cpp
  tools/icon/median_cut.cpp
  tools/icon/rc_template.cpp)
verbolo_include_root(verbolo_icon_format PUBLIC tools/icon)
target_link_libraries(verbolo_icon_format PUBLIC verbolo_build_config PkgConfig::GLIB)

add_executable(make_icon tools/icon/make_icon.cpp tools/icon/icon_artwork.cpp)
target_link_libraries(make_icon PRIVATE verbolo_icon_format PkgConfig::ICON_CAIRO
  PkgConfig::GDK_PIXBUF)
add_executable(make_rc tools/icon/make_rc.cpp)
target_link_libraries(make_rc PRIVATE verbolo_icon_format)

# The Windows resource set (script, icon file, manifest) in one folder, as windres reads it.
set(VERBOLO_WINDOWS_DIR ${CMAKE_BINARY_DIR}/generated/windows)
set(VERBOLO_ICON_FILE ${VERBOLO_WINDOWS_DIR}/verbolo.ico)
set(VERBOLO_RC_FILE ${VERBOLO_WINDOWS_DIR}/verbolo.rc)
set(VERBOLO_MANIFEST_FILE ${VERBOLO_WINDOWS_DIR}/verbolo.manifest)
# The icon's 32-bit pictures as PNGs, for the hicolor theme and the window icon bundle.
set(VERBOLO_ICON_PNG_DIR ${CMAKE_BINARY_DIR}/generated/icon)
set(VERBOLO_ICON_PNG_SIZES 16 32 48)
set(VERBOLO_ICON_PNGS)
foreach(size IN LISTS VERBOLO_ICON_PNG_SIZES)
  list(APPEND VERBOLO_ICON_PNGS ${VERBOLO_ICON_PNG_DIR}/icon-${size}.png)
endforeach()
file(MAKE_DIRECTORY ${VERBOLO_WINDOWS_DIR} ${VERBOLO_ICON_PNG_DIR})

add_custom_command(
  OUTPUT ${VERBOLO_ICON_FILE} ${VERBOLO_ICON_PNGS}
  COMMAND make_icon ${VERBOLO_ICON_FILE} ${VERBOLO_ICON_PNG_DIR}
  DEPENDS make_icon
  COMMENT "Drawing the program's icon")
add_custom_command(
  OUTPUT ${VERBOLO_RC_FILE}
  COMMAND make_rc ${CMAKE_SOURCE_DIR}/resources/windows/verbolo.rc.in ${VERBOLO_RC_FILE}
  DEPENDS make_rc ${CMAKE_SOURCE_DIR}/resources/windows/verbolo.rc.in
  COMMENT "Writing the Windows resource script")
configure_file(resources/windows/verbolo.manifest ${VERBOLO_MANIFEST_FILE} COPYONLY)
add_custom_target(verbolo_icon ALL DEPENDS ${VERBOLO_ICON_FILE} ${VERBOLO_ICON_PNGS}
  ${VERBOLO_RC_FILE})

# The window's icons compiled into the binary. The loader asks this bundle by its getter, which
# also keeps the linker from dropping the object out of the static library.
set(VERBOLO_ICON_GRESOURCE_XML ${CMAKE_SOURCE_DIR}/resources/icon/icon.gresource.xml)
set(VERBOLO_ICON_GRESOURCE_C ${CMAKE_BINARY_DIR}/generated/verbolo_icon_resources.c)
set(VERBOLO_ICON_GRESOURCE_H ${CMAKE_BINARY_DIR}/generated/verbolo_icon_resources.h)
verbolo_compile_resources(${VERBOLO_ICON_GRESOURCE_C} XML ${VERBOLO_ICON_GRESOURCE_XML}
  SOURCEDIR ${VERBOLO_ICON_PNG_DIR} C_NAME verbolo_icon HEADER ${VERBOLO_ICON_GRESOURCE_H}
  DEPENDS ${VERBOLO_ICON_PNGS} COMMENT "Compiling the window icon resources")
add_library(verbolo_icon_resources OBJECT ${VERBOLO_ICON_GRESOURCE_C})
target_link_libraries(verbolo_icon_resources PRIVATE PkgConfig::GLIB)

# The GTK backend's forms show them (platform/gtk/window_icon.cpp).
target_sources(verbolo_gtk PRIVATE ${VERBOLO_ICON_GRESOURCE_H})
target_link_libraries(verbolo_gtk PUBLIC verbolo_icon_resources)

# Desktop integration: menu entry, themed icon and software-centre entry (VERBOLO_APP_ID is
# set in the top-level CMakeLists.txt).
set(VERBOLO_DESKTOP_FILE ${CMAKE_SOURCE_DIR}/resources/desktop/${VERBOLO_APP_ID}.desktop)
set(VERBOLO_METAINFO_FILE ${CMAKE_BINARY_DIR}/generated/desktop/${VERBOLO_APP_ID}.metainfo.xml)
configure_file(resources/desktop/${VERBOLO_APP_ID}.metainfo.xml.in ${VERBOLO_METAINFO_FILE} @ONLY)
install(FILES ${VERBOLO_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VERBOLO_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS VERBOLO_ICON_PNG_SIZES)
  install(FILES ${VERBOLO_ICON_PNG_DIR}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VERBOLO_APP_ID}.png)
endforeach()
