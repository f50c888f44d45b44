# The program's build targets, in layers: rules and tables without GTK, the platform layer on
# GTK and WebKitGTK, the program's own windows, the embedded resources and the executable.

# Rules and fixed data: no GTK (GLib only), unit-testable without a display.
add_library(verbolo_core STATIC
  platform/application_events.cpp
  platform/code_module.cpp
  platform/component.cpp
  platform/error_text.cpp
  platform/exceptions.cpp
  platform/multi_caster.cpp
  platform/text_encoding.cpp
  ui/main_window/about_page_table.cpp
  ui/main_window/layout_scaling.cpp
  ui/main_window/page_table.cpp
  ui/panes/pane_table.cpp)
target_include_directories(verbolo_core PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(verbolo_core PUBLIC PkgConfig::GLIB ${CMAKE_DL_LIBS})

# Our stand-in for the class library: application object, loop and hook, forms, error
# reports, browser panes.
add_library(verbolo_platform STATIC
  platform/application.cpp
  platform/browser/accelerators.cpp
  platform/browser/authentication.cpp
  platform/browser/browser_view.cpp
  platform/browser/crash_page.cpp
  platform/browser/dialog_support.cpp
  platform/browser/download_name.cpp
  platform/browser/downloads.cpp
  platform/browser/engine_environment.cpp
  platform/browser/file_chooser.cpp
  platform/browser/find_dialog.cpp
  platform/browser/graphics_probe.cpp
  platform/browser/new_window.cpp
  platform/browser/page_commands.cpp
  platform/browser/permission_requests.cpp
  platform/browser/rendering_policy.cpp
  platform/browser/rendering_setup.cpp
  platform/browser/script_dialogs.cpp
  platform/browser/view_settings.cpp
  platform/browser_control_faults.cpp
  platform/browser_engine.cpp
  platform/error_report.cpp
  platform/event_to_message.cpp
  platform/form.cpp
  platform/static_controls.cpp
  platform/web_browser.cpp
  platform/widget_tag.cpp
  platform/window_tree.cpp)
target_link_libraries(verbolo_platform PUBLIC verbolo_core PkgConfig::GTKMM PkgConfig::WEBKIT
  PkgConfig::X11)

# The program's own windows and behaviour.
add_library(verbolo_ui STATIC
  ui/appearance/skin_engine.cpp
  ui/appearance/skin_look.cpp
  ui/appearance/skin_title_bar.cpp
  ui/appearance/skin_window_menu.cpp
  ui/appearance/skinned_window.cpp
  ui/appearance/tab_control_skin.cpp
  ui/appearance/window_commands.cpp
  ui/main_window/about_page.cpp
  ui/main_window/form1.cpp
  ui/main_window/form_style.cpp
  ui/panes/context_click_filter.cpp
  ui/panes/start_up_navigation.cpp)
# The skin data and the window icon come from their fragments in cmake/features/.
target_link_libraries(verbolo_ui PUBLIC verbolo_platform verbolo_skin_data verbolo_window_icon)

# Layouts and styles compiled into the binary. An OBJECT library, so that the resource
# bundle's registration (a constructor in the generated file) is never dropped by the linker.
set(VERBOLO_GRESOURCE_XML ${CMAKE_SOURCE_DIR}/resources/verbolo.gresource.xml)
set(VERBOLO_GRESOURCE_C ${CMAKE_BINARY_DIR}/generated/verbolo_resources.c)
execute_process(
  COMMAND ${GLIB_COMPILE_RESOURCES} --generate-dependencies
          --sourcedir=${CMAKE_SOURCE_DIR}/resources ${VERBOLO_GRESOURCE_XML}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/resources
  OUTPUT_VARIABLE VERBOLO_GRESOURCE_FILES OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "\n" ";" VERBOLO_GRESOURCE_FILES "${VERBOLO_GRESOURCE_FILES}")
verbolo_compile_resources(${VERBOLO_GRESOURCE_C} XML ${VERBOLO_GRESOURCE_XML}
  SOURCEDIR ${CMAKE_SOURCE_DIR}/resources DEPENDS ${VERBOLO_GRESOURCE_FILES}
  COMMENT "Compiling the window resources")
add_library(verbolo_resources OBJECT ${VERBOLO_GRESOURCE_C})
target_link_libraries(verbolo_resources PRIVATE PkgConfig::GLIB)

# Everything the program is made of, for the executable and the in-process tests alike.
add_library(verbolo_program INTERFACE)
target_link_libraries(verbolo_program INTERFACE verbolo_ui verbolo_resources
  verbolo_skin_resources)
target_sources(verbolo_program INTERFACE $<TARGET_OBJECTS:verbolo_resources>
  $<TARGET_OBJECTS:verbolo_skin_resources>)

add_executable(verbolo app/project1.cpp platform/program_main.cpp)
target_link_libraries(verbolo PRIVATE verbolo_program)
install(TARGETS verbolo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
