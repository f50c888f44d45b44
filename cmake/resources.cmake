# Compiling a GResource bundle into C source for the program, the same way everywhere.
find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)

# verbolo_compile_resources(<c file> XML <manifest> SOURCEDIR <folder> [C_NAME <name>]
#                           [HEADER <h file>] DEPENDS <files...> COMMENT <text>)
# Writes <c file> (and <h file>, when asked) from the manifest, with the files it names taken
# from <folder>; rebuilt when the manifest or any of DEPENDS changes.
function(verbolo_compile_resources c_file)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "XML;SOURCEDIR;C_NAME;HEADER;COMMENT" "DEPENDS")
  set(common --sourcedir=${ARG_SOURCEDIR})
  if(ARG_C_NAME)
    list(APPEND common --c-name=${ARG_C_NAME})
  endif()
  set(outputs ${c_file})
  set(commands COMMAND ${GLIB_COMPILE_RESOURCES} --generate-source ${common}
               --target=${c_file} ${ARG_XML})
  if(ARG_HEADER)
    list(APPEND outputs ${ARG_HEADER})
    list(APPEND commands COMMAND ${GLIB_COMPILE_RESOURCES} --generate-header ${common}
                         --target=${ARG_HEADER} ${ARG_XML})
  endif()
  add_custom_command(OUTPUT ${outputs} ${commands}
                     DEPENDS ${ARG_XML} ${ARG_DEPENDS}
                     COMMENT "${ARG_COMMENT}")
endfunction()
