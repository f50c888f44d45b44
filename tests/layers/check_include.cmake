# Compiles one line, an #include, with the include path and options of one layer, and checks
# the outcome against the layering rules.
#
# cmake -DCOMPILER=<c++> -DFLAGS=<file> -DINCLUDE=<header as written> -DEXPECT=compiles|missing
#       -DNAME=<probe name> -P check_include.cmake
# FLAGS holds the layer's flags, one a line; NAME names the probe file, unique per check. EXPECT=missing passes only when the compiler stops
# because it cannot find that very header; any other error fails the check, so that a broken
# probe cannot pass for a rule that holds.
foreach(variable COMPILER FLAGS INCLUDE EXPECT NAME)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check_include: ${variable} is not set")
  endif()
endforeach()

file(STRINGS ${FLAGS} flags)
string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" header "${INCLUDE}")
set(probe ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.cpp)
file(WRITE ${probe} "#include ${INCLUDE}\n")
execute_process(
  COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${probe}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE ${probe})

if(EXPECT STREQUAL "compiles")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "#include ${INCLUDE} should compile here, but:\n${errors}")
  endif()
elseif(EXPECT STREQUAL "missing")
  if(result EQUAL 0)
    message(FATAL_ERROR "#include ${INCLUDE} compiles here, across the layering rules")
  endif()
  string(FIND "${errors}" "${header}: No such file or directory" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "#include ${INCLUDE} failed for another reason than not being found:\n"
                        "${errors}")
  endif()
else()
  message(FATAL_ERROR "check_include: EXPECT must be compiles or missing, not ${EXPECT}")
endif()
