# The Win32 backend and the Windows program verbolo.exe, on the browser control's hosting
# (platform/win32/browser/browser.cmake, the library verbolo_win32_browser) and the skin's GDI
# drawing (platform/win32/skin/skin.cmake, verbolo_win32_skin).

# The system's headers, read first in every file of the backend, of the browser hosting and of
# their tests, all in the one way (platform/win32/system_headers.h): the system's message
# record's struct tag is part of every C++ name that takes a MSG, so all must agree on it. And
# the system's own parts they are written for: Windows 7 and later, the wide functions.
add_library(verbolo_win32_system INTERFACE)
target_compile_options(verbolo_win32_system INTERFACE
  "SHELL:-include ${CMAKE_SOURCE_DIR}/platform/win32/system_headers.h")
target_compile_definitions(verbolo_win32_system INTERFACE
  UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)

include(${CMAKE_SOURCE_DIR}/platform/win32/browser/browser.cmake)
target_link_libraries(verbolo_win32_browser PUBLIC verbolo_win32_system)
# The skin's drawing and window handling with GDI.
include(${CMAKE_SOURCE_DIR}/platform/win32/skin/skin.cmake)

# The Win32 backend: application object, loop and hook, application window, forms and controls
# on the system's windows, error reports, the browser panes, the skin engine. It sees its own
# folder, the interface and the common layer.
add_library(verbolo_win32 STATIC
  platform/win32/application.cpp
  platform/win32/application_window.cpp
  platform/win32/code_module.cpp
  platform/win32/controls.cpp
  platform/win32/display_resolution.cpp
  platform/win32/error_report.cpp
  platform/win32/form.cpp
  platform/win32/message_record.cpp
  platform/win32/page_control.cpp
  platform/win32/skin_engine.cpp
  platform/win32/skin_resource.cpp
  platform/win32/static_controls.cpp
  platform/win32/text_encoding.cpp
  platform/win32/web_browser.cpp
  platform/win32/window_classes.cpp
  platform/win32/window_tree.cpp)
verbolo_include_root(verbolo_win32 PUBLIC platform/win32)
target_link_libraries(verbolo_win32 PUBLIC verbolo_win32_system verbolo_platform_interface
  verbolo_platform_shared verbolo_build_config verbolo_win32_browser verbolo_win32_skin comctl32
  ole32 oleaut32 uuid)

# The program's resources: the generated resource set and the skin container, compiled by
# windres with the cross compiler as its preprocessor.
set(VERBOLO_WIN32_RESOURCE_SCRIPT ${CMAKE_SOURCE_DIR}/platform/win32/program_resources.rc)

# verbolo_win32_resource_object(<object file> <folder of the skin container> DEPENDS ...)
function(verbolo_win32_resource_object object skin_dir)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "DEPENDS")
  add_custom_command(
    OUTPUT ${object}
    COMMAND ${CMAKE_RC_COMPILER}
            --preprocessor=${CMAKE_C_COMPILER} --preprocessor-arg=-E
            --preprocessor-arg=-xc-header --preprocessor-arg=-DRC_INVOKED
            --include-dir=${VERBOLO_HOST_WINDOWS_DIR} --include-dir=${skin_dir}
            --input=${VERBOLO_WIN32_RESOURCE_SCRIPT} --output=${object} --output-format=coff
    DEPENDS ${VERBOLO_WIN32_RESOURCE_SCRIPT} ${VERBOLO_HOST_GENERATED} verbolo_host_generated
            ${ARG_DEPENDS}
    COMMENT "Compiling the program's resources into ${object}"
    VERBATIM)
endfunction()

set(VERBOLO_WIN32_RESOURCE_OBJECT ${CMAKE_BINARY_DIR}/generated/program_resources.res.o)
verbolo_win32_resource_object(${VERBOLO_WIN32_RESOURCE_OBJECT} ${VERBOLO_HOST_SKIN_DIR})
add_custom_target(verbolo_win32_resources DEPENDS ${VERBOLO_WIN32_RESOURCE_OBJECT})

# Everything the program is made of but its entry point, for the in-process tests.
add_library(verbolo_win32_program INTERFACE)
target_link_libraries(verbolo_win32_program INTERFACE verbolo_ui verbolo_win32)
target_sources(verbolo_win32_program INTERFACE ${VERBOLO_WIN32_RESOURCE_OBJECT})
add_dependencies(verbolo_win32_program verbolo_win32_resources)

# A window program (no console), linked with the resources. The backend's main() runs the entry
# point; LINK_ONLY links the entry point and the program's code without their include roots.
add_executable(verbolo WIN32 platform/win32/program_main.cpp ${VERBOLO_WIN32_RESOURCE_OBJECT})
target_link_libraries(verbolo PRIVATE $<LINK_ONLY:verbolo_app> $<LINK_ONLY:verbolo_ui>
  verbolo_win32)
add_dependencies(verbolo verbolo_win32_resources)

# For the tests only: the program with its skin container cut short (header and index intact,
# records missing), so that a test can see how a start that cannot load its layout ends.
if(VERBOLO_BUILD_TESTS)
  set(VERBOLO_WIN32_BROKEN_SKIN_DIR ${CMAKE_BINARY_DIR}/generated/broken_skin)
  set(VERBOLO_WIN32_BROKEN_SKIN_OBJECT ${VERBOLO_WIN32_BROKEN_SKIN_DIR}/program_resources.res.o)
  add_custom_command(
    OUTPUT ${VERBOLO_WIN32_BROKEN_SKIN_DIR}/verbolo.skin
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VERBOLO_WIN32_BROKEN_SKIN_DIR}
    COMMAND sh -c "head -c $(( $(stat -c %s \"$0\") / 2 )) \"$0\" > \"$1\""
            ${VERBOLO_HOST_SKIN_DIR}/verbolo.skin ${VERBOLO_WIN32_BROKEN_SKIN_DIR}/verbolo.skin
    DEPENDS ${VERBOLO_HOST_SKIN_DIR}/verbolo.skin verbolo_host_generated
    COMMENT "Cutting the skin short for the broken-skin build"
    VERBATIM)
  verbolo_win32_resource_object(${VERBOLO_WIN32_BROKEN_SKIN_OBJECT}
    ${VERBOLO_WIN32_BROKEN_SKIN_DIR} DEPENDS ${VERBOLO_WIN32_BROKEN_SKIN_DIR}/verbolo.skin)
  add_executable(verbolo_broken_skin WIN32 platform/win32/program_main.cpp
    ${VERBOLO_WIN32_BROKEN_SKIN_OBJECT})
  target_link_libraries(verbolo_broken_skin PRIVATE $<LINK_ONLY:verbolo_app>
    $<LINK_ONLY:verbolo_ui> verbolo_win32)
endif()
