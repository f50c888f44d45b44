# The program's build targets, one per layer: what every backend shares (plain C++), the
# platform interface, the GTK backend, the program's own code and its entry point, the
# embedded resources and the executable.

# The configure-time settings (build_config.h: the sites' host names, the application id, the
# resource prefix), in a folder of their own, for the layers that read them.
add_library(verbolo_build_config INTERFACE)
target_include_directories(verbolo_build_config INTERFACE ${CMAKE_BINARY_DIR}/generated/config)

# The bottom layer, shared by every backend: the dispatcher and the components it serves, the
# exceptions and error texts, the layout scaling rule, the skin data reader, the skin engine's
# decisions (skin/: frame layout, hit areas, cells, colours, window menu) and the download
# name rule. Plain C++20: it links no library and sees only its own folder, so a toolkit or
# GLib header fails to compile here.
add_library(verbolo_common STATIC
  platform/common/application_events.cpp
  platform/common/component.cpp
  platform/common/download_name.cpp
  platform/common/error_text.cpp
  platform/common/exceptions.cpp
  platform/common/layout_scaling.cpp
  platform/common/message_box_geometry.cpp
  platform/common/multi_caster.cpp
  platform/common/skin/caption_colors.cpp
  platform/common/skin/skin_bmp.cpp
  platform/common/skin/skin_bytes.cpp
  platform/common/skin/skin_choice.cpp
  platform/common/skin/skin_cells.cpp
  platform/common/skin/skin_color.cpp
  platform/common/skin/skin_container.cpp
  platform/common/skin/skin_data.cpp
  platform/common/skin/skin_data_error.cpp
  platform/common/skin/skin_entries.cpp
  platform/common/skin/skin_metrics.cpp
  platform/common/skin/skin_palette.cpp
  platform/common/skin/tab_control_layout.cpp
  platform/common/skin/title_bar_input.cpp
  platform/common/skin/title_bar_layout.cpp
  platform/common/skin/window_frame.cpp
  platform/common/skin/window_menu.cpp
  platform/common/skin/window_shape.cpp)
verbolo_include_root(verbolo_common PUBLIC platform/common)

# The platform interface: the headers directly in platform/, which name no toolkit. The
# program's own code is written against them; a backend implements them. Its include root
# holds exactly these headers, named one by one, so that a target that sees the interface sees
# nothing of a backend's folder.
add_library(verbolo_platform_interface INTERFACE)
verbolo_include_root(verbolo_platform_interface INTERFACE
  platform/application.h
  platform/browser_control_faults.h
  platform/controls.h
  platform/error_report.h
  platform/form.h
  platform/page_control.h
  platform/program_entry.h
  platform/skin_engine.h
  platform/skin_engine_settings.h
  platform/skin_resource.h
  platform/static_controls.h
  platform/text_encoding.h
  platform/web_browser.h
  platform/window_tree.h)
target_link_libraries(verbolo_platform_interface INTERFACE verbolo_common)

# Loading a form's stored layout (platform/layout/): what every backend's forms are made of,
# written once against the interface and toolkit-free, so it sees the interface and common
# only. An object library: its objects go into the library of the program's code, which calls
# it, so they come before the backend on the link line whatever the order of the targets.
add_library(verbolo_layout OBJECT platform/layout/layout_loader.cpp)
verbolo_include_root(verbolo_layout PUBLIC platform/layout)
target_link_libraries(verbolo_layout PUBLIC verbolo_platform_interface)

# The GTK 3 + WebKitGTK backend: application object, loop and hook, forms and controls, error
# reports, the browser control (browser/) and the skin's drawing and window handling (skin/).
# The window icon and the built-in skin come from their fragments in cmake/features/. It sees
# its own folder, the interface and the common layer.
add_library(verbolo_gtk STATIC
  platform/gtk/application.cpp
  platform/gtk/browser_control_faults.cpp
  platform/gtk/code_module.cpp
  platform/gtk/controls.cpp
  platform/gtk/display_resolution.cpp
  platform/gtk/error_report.cpp
  platform/gtk/event_to_message.cpp
  platform/gtk/form.cpp
  platform/gtk/form_style.cpp
  platform/gtk/lost_display.cpp
  platform/gtk/message_box.cpp
  platform/gtk/page_control.cpp
  platform/gtk/session_manager_client.cpp
  platform/gtk/static_controls.cpp
  platform/gtk/style_sheet.cpp
  platform/gtk/text_encoding.cpp
  platform/gtk/web_browser.cpp
  platform/gtk/widget_tag.cpp
  platform/gtk/window_icon.cpp
  platform/gtk/window_tree.cpp
  platform/gtk/browser/accelerators.cpp
  platform/gtk/browser/authentication.cpp
  platform/gtk/browser/browser_engine.cpp
  platform/gtk/browser/browser_view.cpp
  platform/gtk/browser/crash_page.cpp
  platform/gtk/browser/dialog_support.cpp
  platform/gtk/browser/downloads.cpp
  platform/gtk/browser/engine_environment.cpp
  platform/gtk/browser/file_chooser.cpp
  platform/gtk/browser/find_dialog.cpp
  platform/gtk/browser/graphics_probe.cpp
  platform/gtk/browser/new_window.cpp
  platform/gtk/browser/new_window_place.cpp
  platform/gtk/browser/page_commands.cpp
  platform/gtk/browser/permission_requests.cpp
  platform/gtk/browser/rendering_policy.cpp
  platform/gtk/browser/rendering_setup.cpp
  platform/gtk/browser/script_dialogs.cpp
  platform/gtk/browser/view_settings.cpp
  platform/gtk/browser/view_state.cpp
  platform/gtk/skin/skin_engine.cpp
  platform/gtk/skin/skin_look.cpp
  platform/gtk/skin/skin_resource.cpp
  platform/gtk/skin/skin_title_bar.cpp
  platform/gtk/skin/skin_window_menu.cpp
  platform/gtk/skin/skinned_window.cpp
  platform/gtk/skin/tab_control_skin.cpp
  platform/gtk/skin/title_bar_accessible.cpp
  platform/gtk/skin/window_commands.cpp)
verbolo_include_root(verbolo_gtk PUBLIC platform/gtk)
# The generated headers of the resource bundles.
target_include_directories(verbolo_gtk PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(verbolo_gtk PUBLIC verbolo_platform_interface verbolo_build_config
  PkgConfig::GTKMM PkgConfig::WEBKIT PkgConfig::X11 PkgConfig::GLIB ${CMAKE_DL_LIBS})

# The program's own code, in two targets so that its folders stack one way too: the panes
# (their table, the start-up navigation and the context-click rule), and the main window
# TForm1 with its tables, which stands on the panes. Each sees its own folder, the platform
# interface and the common layer, and links no toolkit: a backend's header, or a toolkit's,
# fails to compile here, and so does a pane file that includes the main window.
add_library(verbolo_panes STATIC
  ui/panes/pane_table.cpp
  ui/panes/start_up_navigation.cpp)
verbolo_include_root(verbolo_panes PUBLIC ui/panes)
target_link_libraries(verbolo_panes PUBLIC verbolo_platform_interface verbolo_build_config)

add_library(verbolo_ui STATIC
  ui/main_window/about_page_table.cpp
  ui/main_window/form1.cpp
  ui/main_window/form1_layout.cpp
  ui/main_window/page_table.cpp)
verbolo_include_root(verbolo_ui PUBLIC ui/main_window)
target_link_libraries(verbolo_ui PUBLIC verbolo_panes verbolo_layout)

# The entry point: the program's four requests to the application object. It sees its own
# folder and what the program's own code sees.
add_library(verbolo_app STATIC app/project1.cpp)
verbolo_include_root(verbolo_app PUBLIC app)
target_link_libraries(verbolo_app PUBLIC verbolo_ui)

# The skin's style sheet compiled into the binary. An OBJECT library, so that the resource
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

# The resource bundles, each object linked into whatever links this.
add_library(verbolo_embedded_resources INTERFACE)
target_link_libraries(verbolo_embedded_resources INTERFACE verbolo_resources
  verbolo_skin_resources)
target_sources(verbolo_embedded_resources INTERFACE $<TARGET_OBJECTS:verbolo_resources>
  $<TARGET_OBJECTS:verbolo_skin_resources>)

# Everything the program is made of but its entry point, for the in-process tests: the
# program's own code, the backend it runs on and the embedded resources. The program's code
# comes first on the link line, as it uses the backend.
add_library(verbolo_program INTERFACE)
target_link_libraries(verbolo_program INTERFACE verbolo_ui verbolo_gtk
  verbolo_embedded_resources)

# The backend's main() runs the entry point. It is compiled with the backend's include path
# alone: LINK_ONLY links the entry point and the program's code without their include roots.
add_executable(verbolo platform/gtk/program_main.cpp)
target_link_libraries(verbolo PRIVATE $<LINK_ONLY:verbolo_app> $<LINK_ONLY:verbolo_ui>
  verbolo_gtk verbolo_embedded_resources)
install(TARGETS verbolo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
