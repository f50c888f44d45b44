# Start-up time of the program: the order of its dynamic library search list.
#
# Before main runs, the dynamic linker binds every symbol reference of every loaded library
# (Debian builds its libraries for immediate binding), and each binding walks the program's
# global search list from the front until it finds the library that defines the symbol. The
# browser engine brings in a speech voice library whose data tables hold some 31,000 references
# to its own symbols, a third of all bindings, and the search list puts it near position 66; so
# that one library costs more than half of all the walking. Naming it first among the
# program's libraries finds each of those symbols at the second step. Nothing else changes:
# the library is loaded anyway, and none of its symbols is defined by any other library, so no
# binding resolves differently (checked when this was added, with nm against every library in
# the list).
#
# Only where the engine's library really depends on it: elsewhere the list stays as it is.
set(VERBOLO_EARLY_LIBRARY_SONAME libflite_cmu_time_awb.so.1)

set(VERBOLO_ENGINE_LIBRARY "")
foreach(library IN LISTS WEBKIT_LINK_LIBRARIES)
  if(library MATCHES "libwebkit2gtk-4\\.1\\.so")
    set(VERBOLO_ENGINE_LIBRARY ${library})
  endif()
endforeach()

set(VERBOLO_EARLY_LIBRARY "")
if(VERBOLO_ENGINE_LIBRARY AND CMAKE_OBJDUMP)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${VERBOLO_ENGINE_LIBRARY}
                  OUTPUT_VARIABLE engine_headers RESULT_VARIABLE objdump_result
                  ERROR_QUIET)
  string(REPLACE "." "\\." soname_pattern ${VERBOLO_EARLY_LIBRARY_SONAME})
  if(objdump_result EQUAL 0 AND engine_headers MATCHES "NEEDED +${soname_pattern}")
    find_library(VERBOLO_EARLY_LIBRARY_FILE NAMES ${VERBOLO_EARLY_LIBRARY_SONAME})
    if(VERBOLO_EARLY_LIBRARY_FILE)
      set(VERBOLO_EARLY_LIBRARY ${VERBOLO_EARLY_LIBRARY_FILE})
    endif()
  endif()
endif()

if(VERBOLO_EARLY_LIBRARY)
  message(STATUS "Start-up: ${VERBOLO_EARLY_LIBRARY_SONAME} goes first in the search list")
  # Link options come before the objects and the other libraries on the command line, so this
  # library becomes the program's first needed library.
  target_link_options(verbolo PRIVATE "LINKER:--push-state,--no-as-needed"
                      ${VERBOLO_EARLY_LIBRARY} "LINKER:--pop-state")
else()
  message(STATUS "Start-up: the engine does not use ${VERBOLO_EARLY_LIBRARY_SONAME}; "
                 "the search list keeps its order")
endif()
