# Runs lintian on the built package as a test: any error or warning fails it. An override
# belongs in debian/verbolo.lintian-overrides, with a comment that says why.
# cmake -DLINTIAN=path -DDEB=verbolo_<version>_<arch>.deb -P run_lintian.cmake
if(NOT LINTIAN OR LINTIAN MATCHES "NOTFOUND$")
  message(FATAL_ERROR "lintian was not found when the build was configured; install the Debian "
                      "package lintian and configure again")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning --info ${DEB}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian found errors or warnings in ${DEB} (exit ${result})")
endif()
