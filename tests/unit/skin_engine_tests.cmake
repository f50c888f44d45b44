# The skin engine's decisions in platform/common/skin/, which every backend draws and acts by:
# frame layout and hit areas, cells per state, colours, window menu, what a click does. They
# link the plain C++ layer alone and need no display.
verbolo_add_test(skin_frame_layout_test LABEL unit
  SOURCES unit/skin_frame_layout_test.cpp unit/skin_test_records.cpp
  LIBS verbolo_common)
verbolo_add_test(skin_cells_test LABEL unit
  SOURCES unit/skin_cells_test.cpp unit/skin_test_records.cpp
  LIBS verbolo_common)
verbolo_add_test(skin_title_bar_actions_test LABEL unit
  SOURCES unit/skin_title_bar_actions_test.cpp
  LIBS verbolo_common)
# The menu as the main window's layout sets the engine up: its captions come from ui/.
verbolo_add_test(skin_window_menu_test LABEL unit
  SOURCES unit/skin_window_menu_test.cpp
  LIBS verbolo_common verbolo_ui)
verbolo_add_test(skin_engine_colors_test LABEL unit
  SOURCES unit/skin_engine_colors_test.cpp unit/skin_test_records.cpp
  LIBS verbolo_common)
verbolo_add_test(skin_choice_test LABEL unit
  SOURCES unit/skin_choice_test.cpp
  LIBS verbolo_common verbolo_ui)
