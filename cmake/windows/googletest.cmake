# GoogleTest for the Windows tests: Debian's googletest package carries its sources, built here
# with the cross compiler, with the same target names as the host's package gives.
set(VERBOLO_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH
  "GoogleTest's sources (Debian package googletest)")
if(NOT EXISTS ${VERBOLO_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${VERBOLO_GOOGLETEST_SOURCE}: install googletest")
endif()
# GoogleTest locks with the system's own primitives on Windows, not with pthreads.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)
add_subdirectory(${VERBOLO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest names its targets GTest::gtest and GTest::gtest_main itself.
