# Start-up time of the program: the order of its dynamic library search list.
#
# Before main runs, the dynamic linker binds every symbol reference of every loaded library
# (Debian builds its libraries for immediate binding), and each binding walks the program's
# global search list from the front until it finds the library that defines the symbol. A
# library loaded later with dlopen walks the whole global list first as well, and only then
# its own dependencies. Two libraries that are loaded at every start bind tens of thousands of
# references to their own symbols, and both sit at the far end of the walk:
#
# - The browser engine's speech voice library: some 31,000 references in its data tables, a
#   third of all bindings before main, at about position 66 of the list.
# - The compiler library of the system's GL driver. The toolkit loads the driver while it
#   opens the display (it asks which visuals suit GL), and the engine loads it again for its
#   first page. Its 8,800 references to itself each walked all 177 libraries of the global
#   list before reaching the driver's own dependencies: about 50 ms of the toolkit's start.
#
# Naming each of them first among the program's libraries finds those symbols within the
# first steps. Both are loaded at every start anyway (the driver's library would otherwise
# come while the display opens, before the window is made), so no more is loaded; the
# compiler library now comes before main instead, which costs some 25 ms there and saves
# about 50 ms in the toolkit's start.
#
# Moving a library forward also makes its definitions win over later ones of the same name.
# The voice library defines none that another library defines. The compiler library shares 13
# with others, all C++ template instances and their local statics (weak or unique symbols that
# the linker merges anyway and that are the same code or data in every copy), so no binding
# changes what it does. Checked with nm against every library in the list when this was added.
#
# Each one only where it is really used: the voice library where the engine's library needs
# it, the compiler library where the GL driver needs it, under the name that the driver names.

# The libraries that libraries_file's dynamic section names as needed and that match pattern.
function(verbolo_needed_libraries libraries_file pattern result)
  set(found "")
  if(CMAKE_OBJDUMP AND EXISTS ${libraries_file})
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${libraries_file}
                    OUTPUT_VARIABLE headers RESULT_VARIABLE objdump_result ERROR_QUIET)
    if(objdump_result EQUAL 0)
      string(REGEX MATCHALL "NEEDED +${pattern}" needed "${headers}")
      foreach(line IN LISTS needed)
        string(REGEX REPLACE "NEEDED +" "" soname "${line}")
        list(APPEND found ${soname})
      endforeach()
    endif()
  endif()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

set(VERBOLO_EARLY_LIBRARIES "")

set(VERBOLO_ENGINE_LIBRARY "")
foreach(library IN LISTS WEBKIT_LINK_LIBRARIES)
  if(library MATCHES "libwebkit2gtk-4\\.1\\.so")
    set(VERBOLO_ENGINE_LIBRARY ${library})
  endif()
endforeach()
verbolo_needed_libraries("${VERBOLO_ENGINE_LIBRARY}" "libflite_cmu_time_awb\\.so\\.[0-9]+"
                         voice_library)

find_file(VERBOLO_GL_DRIVER swrast_dri.so
          PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri
          NO_DEFAULT_PATH)
verbolo_needed_libraries("${VERBOLO_GL_DRIVER}" "libLLVM-[0-9.]+\\.so[.0-9]*" compiler_library)

foreach(soname IN LISTS voice_library compiler_library)
  string(MAKE_C_IDENTIFIER ${soname} variable)
  find_library(VERBOLO_EARLY_${variable} NAMES ${soname})
  if(VERBOLO_EARLY_${variable})
    list(APPEND VERBOLO_EARLY_LIBRARIES ${VERBOLO_EARLY_${variable}})
    message(STATUS "Start-up: ${soname} goes first in the search list")
  endif()
endforeach()

if(VERBOLO_EARLY_LIBRARIES)
  # Link options come before the objects and the other libraries on the command line, so
  # these become the program's first needed libraries, in this order.
  target_link_options(verbolo PRIVATE "LINKER:--push-state,--no-as-needed"
                      ${VERBOLO_EARLY_LIBRARIES} "LINKER:--pop-state")
else()
  message(STATUS "Start-up: no library to move; the search list keeps its order")
endif()
