# The program's build targets that every build has, one per layer: what every backend shares
# (plain C++), the platform interface with its toolkit-neutral part, and the program's own code
# and its entry point. Each backend adds its own target and the executable in a fragment of its
# own: cmake/gtk_backend.cmake, cmake/windows/win32_backend.cmake.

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
  platform/common/skin/group_box_layout.cpp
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

# The part of the interface's implementation that is the same on every backend (which form is
# the main form, the hook's offer of a message, the default error report, the steps after a
# form's constructor, the skin engine's stored settings, the browser control's test seam), in
# files directly in platform/. Its objects go into each backend's library, since they and the
# backend call each other.
add_library(verbolo_platform_shared OBJECT
  platform/application_forms.cpp
  platform/browser_control_faults.cpp
  platform/form_construction.cpp
  platform/skin_engine_apply.cpp
  platform/skin_engine_switching.cpp)
target_link_libraries(verbolo_platform_shared PUBLIC verbolo_platform_interface)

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
