# The GTK 3 + WebKitGTK backend and the Linux program: the backend's target, the embedded
# resources and the executable.

# The GTK 3 + WebKitGTK backend: application object, loop and hook, forms and controls, error
# reports, the browser control (browser/) and the skin's drawing and window handling (skin/).
# The window icon and the built-in skin come from their fragments in cmake/features/. It sees
# its own folder, the interface and the common layer.
add_library(verbolo_gtk STATIC
  platform/gtk/application.cpp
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
target_link_libraries(verbolo_gtk PUBLIC verbolo_platform_interface verbolo_platform_shared
  verbolo_build_config PkgConfig::GTKMM PkgConfig::WEBKIT PkgConfig::X11 PkgConfig::GLIB ${CMAKE_DL_LIBS})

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
