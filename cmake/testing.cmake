# Test registration. Labels: `unit` needs no display; `gui` runs in-process under its own Xvfb;
# `e2e` starts the built program under Xvfb. Every test has a timeout.
if(CMAKE_CROSSCOMPILING)
  # Built for the target from Debian's GoogleTest sources; the tests run under Wine.
  include(${CMAKE_CURRENT_LIST_DIR}/windows/googletest.cmake)
else()
  find_package(GTest REQUIRED)
endif()
include(CTest)

# The tests' own helpers ("tests/unit/byte_reader.h"), for every test whatever layer it tests.
add_library(verbolo_test_headers INTERFACE)
verbolo_include_root(verbolo_test_headers INTERFACE tests)

# verbolo_add_test(NAME LABEL unit|gui|e2e [TIMEOUT seconds] SOURCES ... [LIBS ...])
# A `unit` test gets GoogleTest's own main; `gui` and `e2e` tests get the harness's main, which
# starts a private Xvfb and a loopback web server before any test runs.
function(verbolo_add_test name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL MATCHES "^(unit|gui|e2e|long)$")
    message(FATAL_ERROR "test ${name}: LABEL must be unit, gui, e2e or long")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} verbolo_test_headers GTest::gtest)
  if(T_LABEL STREQUAL "unit")
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  else()
    target_link_libraries(${name} PRIVATE verbolo_test_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT})
  if(CMAKE_CROSSCOMPILING)
    # Run through the cross-compiling emulator, in the Wine prefix that the run sets up.
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix)
  endif()
endfunction()
