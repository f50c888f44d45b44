# Include folders that show a target only what it may include.
#
# Every header is included by its path in the repository ("platform/common/error_text.h"), so
# that an include says which layer it reaches into. Giving a target the repository's top
# folder as include path would let it reach every layer; instead each target gets a folder of
# its own in the build tree that holds links to just the source folders it may see, each at
# its path in the repository. A target sees its own folder and those of the targets it links
# to; an include of anything else is not found and fails to compile, and so does a toolkit or
# GLib header in a target that links no toolkit or GLib.

# verbolo_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>...)
# Makes build/include_roots/<target>/<folder> a link to the source <folder> for each folder
# (a path relative to the repository's top) and adds build/include_roots/<target> to the
# target's include path with the given scope. Made anew at each configure, so a folder taken
# off the list is no longer seen.
function(verbolo_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  # Removes the links only, never what they point to.
  file(REMOVE_RECURSE ${root})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "include root of ${target}: no folder ${folder}")
    endif()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
