# The Debian package (debian/, scripts/build-deb.sh). Label `package`:
# - package_build builds build/deb/verbolo_<version>_<arch>.deb with scripts/build-deb.sh, a
#   full compile of the program with Debian's flags (some minutes on two cores). It runs alone
#   (RUN_SERIAL) so the timed window tests do not share the processors with it, and it is the
#   fixture of the other two, so `ctest -R package_install_test` builds the package first;
# - package_lintian_test: lintian finds no error and no warning in it;
# - package_install_test installs it on this machine, runs the installed program on its own
#   Xvfb, removes it and looks for anything left (needs root; skipped for other users).
# package_lists_test (label unit) checks that debian/control asks for no package that
# scripts/packages/ does not list.
add_test(NAME package_lists_test
  COMMAND ${CMAKE_COMMAND} -DCONTROL=${CMAKE_SOURCE_DIR}/debian/control
          -DLISTS=${CMAKE_SOURCE_DIR}/scripts/packages
          -P ${CMAKE_CURRENT_SOURCE_DIR}/package/package_lists_check.cmake)
set_tests_properties(package_lists_test PROPERTIES LABELS unit TIMEOUT 60)

find_program(VERBOLO_DPKG dpkg)
if(NOT VERBOLO_DPKG)
  message(STATUS "No dpkg: the Debian package's tests are not registered")
  return()
endif()
execute_process(COMMAND ${VERBOLO_DPKG} --print-architecture OUTPUT_VARIABLE deb_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(VERBOLO_DEB_DIR ${CMAKE_BINARY_DIR}/deb)
set(VERBOLO_DEB_FILE ${VERBOLO_DEB_DIR}/verbolo_${PROJECT_VERSION}_${deb_arch}.deb)

add_test(NAME package_build
  COMMAND ${CMAKE_COMMAND} -E env VERBOLO_BUILD_DIR=${CMAKE_BINARY_DIR}
          VERBOLO_DEB_DIR=${VERBOLO_DEB_DIR} ${CMAKE_SOURCE_DIR}/scripts/build-deb.sh)
set_tests_properties(package_build PROPERTIES LABELS package TIMEOUT 1800 RUN_SERIAL TRUE
  FIXTURES_SETUP verbolo_deb)

find_program(VERBOLO_LINTIAN lintian)
add_test(NAME package_lintian_test
  COMMAND ${CMAKE_COMMAND} -DLINTIAN=${VERBOLO_LINTIAN} -DDEB=${VERBOLO_DEB_FILE}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/package/run_lintian.cmake)
set_tests_properties(package_lintian_test PROPERTIES LABELS package TIMEOUT 300
  FIXTURES_REQUIRED verbolo_deb)

# Made as an e2e test program, for the harness's main: the Xvfb, the loopback web server that
# the installed program takes as its proxy, and a temporary home; labelled package instead.
verbolo_add_test(package_install_test LABEL e2e TIMEOUT 900
  SOURCES package/package_install_test.cpp LIBS verbolo_test_support verbolo_ui)
string(JOIN "," deb_icon_sizes ${VERBOLO_ICON_PNG_SIZES})
target_compile_definitions(package_install_test PRIVATE
  VERBOLO_DEB_FILE="${VERBOLO_DEB_FILE}" VERBOLO_VERSION="${PROJECT_VERSION}"
  VERBOLO_ICON_SIZES="${deb_icon_sizes}")
set_tests_properties(package_install_test PROPERTIES LABELS package
  FIXTURES_REQUIRED verbolo_deb SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
