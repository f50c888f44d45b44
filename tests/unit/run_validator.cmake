# Runs a file validator as a test: cmake -DTOOL=path -DPACKAGE=debian-package [-DOPTIONS=a,b]
# -DFILE=file -P run_validator.cmake. A validator that was not found fails the test, naming the
# package that provides it.
if(NOT TOOL OR TOOL MATCHES "NOTFOUND$")
  message(FATAL_ERROR "validator for ${FILE} not found when the build was configured; install "
                      "the Debian package ${PACKAGE} and configure again")
endif()
string(REPLACE "," ";" options "${OPTIONS}")
execute_process(COMMAND ${TOOL} ${options} ${FILE} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} rejected ${FILE} (exit ${result})")
endif()
