# Include folders that show a target only what it may include.
#
# Every header is included by its path in the repository ("platform/common/error_text.h"), so
# that an include says which layer it reaches into. Giving a target the repository's top
# folder as include path would let it reach every layer; instead each target gets a folder of
# its own in the build tree that holds links to just the source folders (or single headers) it
# may see, each at its path in the repository. A target sees its own folder and those of the
# targets it links to; an include of anything else is not found and fails to compile, and so
# does a toolkit or GLib header in a target that links no toolkit or GLib.

# verbolo_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> <path>...)
# Makes build/include_roots/<target>/<path> a link to the source <path> for each path (a folder
# or a single file, relative to the repository's top) and adds build/include_roots/<target> to
# the target's include path with the given scope. Made anew at each configure, so a path taken
# off the list is no longer seen.
function(verbolo_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  # Removes the links only, never what they point to.
  file(REMOVE_RECURSE ${root})
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${path})
      message(FATAL_ERROR "include root of ${target}: no folder or file ${path}")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
