# The layering rules, checked by compiling single includes with each layer's own include path:
# what a layer may include compiles, and an include across the rules is not found. The probes
# are written on the fly into the test's working folder.

# Each layer's flags as its own sources are compiled with (a library's whole include path,
# its dependencies' included), or, for the interface, as a target that links it alone sees.
set(VERBOLO_LAYER_FLAGS_DIR ${CMAKE_CURRENT_BINARY_DIR}/layer_flags)
function(verbolo_layer_flags layer target property)
  file(GENERATE OUTPUT ${VERBOLO_LAYER_FLAGS_DIR}/${layer}.txt
       CONTENT "-I$<JOIN:$<TARGET_PROPERTY:${target},${property}>,\n-I>\n")
endfunction()
verbolo_layer_flags(common verbolo_common INCLUDE_DIRECTORIES)
verbolo_layer_flags(interface verbolo_platform_interface INTERFACE_INCLUDE_DIRECTORIES)
verbolo_layer_flags(layout verbolo_layout INCLUDE_DIRECTORIES)
verbolo_layer_flags(panes verbolo_panes INCLUDE_DIRECTORIES)
# Each backend in the build that has it: GTK on Linux, Win32 in the Windows build.
if(TARGET verbolo_gtk)
  verbolo_layer_flags(gtk verbolo_gtk INCLUDE_DIRECTORIES)
endif()
if(TARGET verbolo_win32)
  verbolo_layer_flags(win32 verbolo_win32 INCLUDE_DIRECTORIES)
endif()
verbolo_layer_flags(ui verbolo_ui INCLUDE_DIRECTORIES)
verbolo_layer_flags(app verbolo_app INCLUDE_DIRECTORIES)

# verbolo_layer_rule(<layer> <compiles|missing> <include as written>)
function(verbolo_layer_rule layer expect include)
  string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" header "${include}")
  string(MAKE_C_IDENTIFIER "layer_rule_${layer}_${expect}_${header}" name)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER}
            -DFLAGS=${VERBOLO_LAYER_FLAGS_DIR}/${layer}.txt "-DINCLUDE=${include}"
            -DEXPECT=${expect} -DNAME=${name}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_include.cmake)
  set_tests_properties(${name} PROPERTIES LABELS unit TIMEOUT 60)
endfunction()

# platform/common/: plain C++, its own folder only.
verbolo_layer_rule(common compiles "\"platform/common/skin/skin_data.h\"")
verbolo_layer_rule(common missing "<glib.h>")
verbolo_layer_rule(common missing "\"platform/form.h\"")
# The interface: itself and common, no toolkit, nothing of a backend or of the program.
verbolo_layer_rule(interface compiles "\"platform/skin_engine.h\"")
verbolo_layer_rule(interface missing "<gtk/gtk.h>")
verbolo_layer_rule(interface missing "\"platform/gtk/control_peer.h\"")
verbolo_layer_rule(interface missing "\"ui/main_window/form1.h\"")
# Layout loading: itself, the interface and common; no toolkit, nothing of the program.
verbolo_layer_rule(layout compiles "\"platform/layout/layout_loader.h\"")
verbolo_layer_rule(layout missing "<gtkmm.h>")
verbolo_layer_rule(layout missing "\"platform/gtk/form_peer.h\"")
verbolo_layer_rule(layout missing "\"ui/main_window/form1.h\"")
# The GTK backend: itself, the interface, common and its toolkit, nothing of the program.
if(TARGET verbolo_gtk)
  verbolo_layer_rule(gtk compiles "\"platform/gtk/form_peer.h\"")
  verbolo_layer_rule(gtk missing "\"ui/main_window/form1.h\"")
  verbolo_layer_rule(gtk missing "\"app/application_title.h\"")
endif()
# The Win32 backend likewise, with the system's headers.
if(TARGET verbolo_win32)
  verbolo_layer_rule(win32 compiles "\"platform/win32/form_peer.h\"")
  verbolo_layer_rule(win32 missing "\"ui/main_window/form1.h\"")
  verbolo_layer_rule(win32 missing "\"app/application_title.h\"")
  verbolo_layer_rule(win32 missing "\"platform/gtk/form_peer.h\"")
  verbolo_layer_rule(ui missing "\"platform/win32/form_peer.h\"")
  verbolo_layer_rule(app missing "\"platform/win32/control_peer.h\"")
endif()
# The program's own code: itself, the interface and common; no toolkit, no backend, no entry
# point.
verbolo_layer_rule(ui compiles "\"ui/main_window/form1.h\"")
verbolo_layer_rule(ui compiles "\"ui/panes/pane_table.h\"")
verbolo_layer_rule(ui compiles "\"platform/layout/layout_loader.h\"")
verbolo_layer_rule(ui missing "<gtkmm.h>")
verbolo_layer_rule(ui missing "<glib.h>")
verbolo_layer_rule(ui missing "\"platform/gtk/form_peer.h\"")
verbolo_layer_rule(ui missing "\"app/application_title.h\"")
# The panes, below the main window: their own folder, the interface and common.
verbolo_layer_rule(panes compiles "\"ui/panes/start_up_navigation.h\"")
verbolo_layer_rule(panes missing "\"ui/main_window/form1.h\"")
verbolo_layer_rule(panes missing "<gtkmm.h>")
# The entry point: itself and what the program's code sees.
verbolo_layer_rule(app compiles "\"app/application_title.h\"")
verbolo_layer_rule(app missing "<gtkmm.h>")
verbolo_layer_rule(app missing "\"platform/gtk/control_peer.h\"")
