# The tests of the icon, the Windows resources and the desktop files, which
# cmake/features/icon_and_desktop.cmake builds.
# Missing tools make the tests fail with the package to install, rather than skip them.
find_program(VERBOLO_WINDRES i686-w64-mingw32-windres)
find_program(VERBOLO_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(VERBOLO_APPSTREAMCLI appstreamcli)

verbolo_add_test(median_cut_test LABEL unit
  SOURCES unit/median_cut_test.cpp
  LIBS verbolo_icon_format)
verbolo_add_test(rc_template_test LABEL unit
  SOURCES unit/rc_template_test.cpp
  LIBS verbolo_icon_format)

verbolo_add_test(icon_file_test LABEL unit
  SOURCES unit/icon_file_test.cpp unit/ico_reader.cpp
  LIBS verbolo_icon_format)
target_compile_definitions(icon_file_test PRIVATE VERBOLO_ICON_FILE="${VERBOLO_ICON_FILE}")
add_dependencies(icon_file_test verbolo_icon)

verbolo_add_test(windows_resources_test LABEL unit
  SOURCES unit/windows_resources_test.cpp unit/ico_reader.cpp
          unit/res_reader.cpp unit/version_info_reader.cpp
  LIBS verbolo_icon_format)
target_compile_definitions(windows_resources_test PRIVATE
  VERBOLO_WINDRES="${VERBOLO_WINDRES}"
  VERBOLO_RC_FILE="${VERBOLO_RC_FILE}"
  VERBOLO_ICON_FILE="${VERBOLO_ICON_FILE}"
  VERBOLO_MANIFEST_FILE="${VERBOLO_MANIFEST_FILE}")
add_dependencies(windows_resources_test verbolo_icon)

verbolo_add_test(window_icon_test LABEL unit
  SOURCES unit/window_icon_test.cpp unit/ico_reader.cpp
  LIBS verbolo_gtk verbolo_icon_format)
target_compile_definitions(window_icon_test PRIVATE VERBOLO_ICON_FILE="${VERBOLO_ICON_FILE}")

add_test(NAME desktop_file_validate_test
  COMMAND ${CMAKE_COMMAND} -DTOOL=${VERBOLO_DESKTOP_FILE_VALIDATE}
          -DPACKAGE=desktop-file-utils -DFILE=${VERBOLO_DESKTOP_FILE}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/unit/run_validator.cmake)
add_test(NAME metainfo_validate_test
  COMMAND ${CMAKE_COMMAND} -DTOOL=${VERBOLO_APPSTREAMCLI} -DPACKAGE=appstream
          -DOPTIONS=validate,--no-net -DFILE=${VERBOLO_METAINFO_FILE}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/unit/run_validator.cmake)
string(JOIN "," icon_sizes ${VERBOLO_ICON_PNG_SIZES})
add_test(NAME install_layout_test
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
          -DWORK_DIR=${CMAKE_BINARY_DIR}/install_layout_test -DAPP_ID=${VERBOLO_APP_ID}
          "-DBINDIR=${CMAKE_INSTALL_BINDIR}" "-DDATADIR=${CMAKE_INSTALL_DATADIR}"
          "-DMANDIR=${CMAKE_INSTALL_MANDIR}"
          -DICON_SIZES=${icon_sizes}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/unit/install_layout_check.cmake)
set_tests_properties(desktop_file_validate_test metainfo_validate_test install_layout_test
  PROPERTIES LABELS unit TIMEOUT 60)
