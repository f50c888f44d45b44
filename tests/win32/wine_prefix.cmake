# The Windows tests run under Wine, in a prefix of their own that each run of the tests makes
# fresh (fixture wine_prefix: made before the first test that needs it, and after the last one
# checked that no Wine process is left). Test programs built here run through the
# cross-compiling emulator, run_in_wine.sh, in that prefix and without a display.
set(VERBOLO_TEST_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run_in_wine.sh
  ${VERBOLO_TEST_WINE_DIR})

add_test(NAME wine_prefix_create
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine_prefix.sh create ${VERBOLO_TEST_WINE_DIR})
add_test(NAME wine_prefix_end
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine_prefix.sh end ${VERBOLO_TEST_WINE_DIR})
set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine_prefix
  LABELS "unit;e2e" TIMEOUT 180)
set_tests_properties(wine_prefix_end PROPERTIES FIXTURES_CLEANUP wine_prefix
  LABELS "unit;e2e" TIMEOUT 60)
