# The tests of what every backend shares (platform/common/): they link the plain C++ layer
# alone, so the Windows build runs them too, under Wine.
verbolo_add_test(error_text_test LABEL unit SOURCES unit/error_text_test.cpp
  LIBS verbolo_common)
verbolo_add_test(message_box_geometry_test LABEL unit SOURCES unit/message_box_geometry_test.cpp
  LIBS verbolo_common)
verbolo_add_test(multi_caster_test LABEL unit SOURCES unit/multi_caster_test.cpp
  LIBS verbolo_common)
verbolo_add_test(component_test LABEL unit SOURCES unit/component_test.cpp
  LIBS verbolo_common)
verbolo_add_test(layout_scaling_test LABEL unit SOURCES unit/layout_scaling_test.cpp
  LIBS verbolo_common)
verbolo_add_test(download_name_test LABEL unit SOURCES unit/download_name_test.cpp
  LIBS verbolo_common)
