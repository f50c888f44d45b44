# The Windows installer (installer/verbolo.nsi, scripts/build-installer.sh). Label `package`:
# - installer_build packs the Windows build's verbolo.exe into
#   <build>/verbolo-<version>-setup.exe with scripts/build-installer.sh (a few seconds), the
#   fixture of the next, so `ctest -R installer_wine_test` builds the installer first;
# - installer_standard_user_build makes the same installer for the test alone, in which the
#   account reads as a standard user's, into <build>/installer-standard-user/;
# - installer_wine_test installs it under Wine for this user, for everyone, through the pages
#   and (the test build) for everyone without administrator rights, starts the installed
#   program each time and sees its window, uninstalls it and looks for anything left
#   (installer_wine_test.sh; about 90 s).
# For the Windows build, where the target verbolo is verbolo.exe: include it by name from the
# Windows tests. It needs VERBOLO_HOST_BUILD_DIR, the build whose generators drew the icon that
# the installer carries. The program's window is expected with the main form's caption, read
# from ui/main_window/form1_properties.h, unless VERBOLO_INSTALLER_TEST_CAPTION names another.
if(NOT WIN32 OR NOT TARGET verbolo)
  message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE} belongs to the Windows build: it packs and "
    "tests the target verbolo, verbolo.exe")
endif()
if(NOT VERBOLO_HOST_BUILD_DIR)
  message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE} needs VERBOLO_HOST_BUILD_DIR, the build that "
    "draws the program's icon")
endif()
get_filename_component(installer_source_dir ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)

if(NOT DEFINED VERBOLO_INSTALLER_TEST_CAPTION)
  set(form_properties ${installer_source_dir}/ui/main_window/form1_properties.h)
  file(STRINGS ${form_properties} caption_line REGEX "^ *\\.Caption = \".*\",$")
  if(NOT caption_line MATCHES "\\.Caption = \"(.*)\",$")
    message(FATAL_ERROR "${form_properties} has no line .Caption = \"...\", to read the main "
      "window's caption from")
  endif()
  set(VERBOLO_INSTALLER_TEST_CAPTION "${CMAKE_MATCH_1}")
endif()

set(installer_file ${CMAKE_BINARY_DIR}/verbolo-${PROJECT_VERSION}-setup.exe)
set(standard_user_dir ${CMAKE_BINARY_DIR}/installer-standard-user)
set(standard_user_file ${standard_user_dir}/verbolo-${PROJECT_VERSION}-setup.exe)
set(build_installer ${CMAKE_COMMAND} -E env VERBOLO_BUILD_DIR=${VERBOLO_HOST_BUILD_DIR}
  VERBOLO_WINDOWS_EXE=$<TARGET_FILE:verbolo>)
add_test(NAME installer_build
  COMMAND ${build_installer} VERBOLO_INSTALLER_DIR=${CMAKE_BINARY_DIR}
          ${installer_source_dir}/scripts/build-installer.sh)
add_test(NAME installer_standard_user_build
  COMMAND ${build_installer} VERBOLO_INSTALLER_DIR=${standard_user_dir}
          ${installer_source_dir}/scripts/build-installer.sh -DVERBOLO_TEST_STANDARD_USER)
set_tests_properties(installer_build installer_standard_user_build PROPERTIES LABELS package
  TIMEOUT 300 FIXTURES_SETUP verbolo_installer)
# One after the other: both bring the host build's icon up to date.
set_tests_properties(installer_standard_user_build PROPERTIES DEPENDS installer_build)

add_test(NAME installer_wine_test
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/installer_wine_test.sh ${CMAKE_BINARY_DIR}/installer-wine
          ${installer_file} $<TARGET_FILE:verbolo>
          ${VERBOLO_HOST_BUILD_DIR}/generated/windows/verbolo.ico ${PROJECT_VERSION}
          "${VERBOLO_INSTALLER_TEST_CAPTION}" ${standard_user_file})
set_tests_properties(installer_wine_test PROPERTIES LABELS package TIMEOUT 600
  FIXTURES_REQUIRED verbolo_installer)
