# Builds of the program made only for the robustness tests in tests/long/: verbolo_broken_skin
# is the program itself with its skin container cut short, so a test can see how a start with
# unreadable skin data ends.
if(VERBOLO_BUILD_TESTS)
  # The skin fragment, loaded before this one, names the real container and its manifest.
  set(VERBOLO_BROKEN_SKIN_DIR ${CMAKE_BINARY_DIR}/generated/broken_skin)
  set(VERBOLO_BROKEN_SKIN_FILE ${VERBOLO_BROKEN_SKIN_DIR}/verbolo.skin)
  set(VERBOLO_BROKEN_SKIN_RESOURCE_C ${VERBOLO_BROKEN_SKIN_DIR}/skin_resources.c)
  # The first half of the real container: header and index intact, so the reader gets past the
  # magic and must notice the records that are missing.
  add_custom_command(
    OUTPUT ${VERBOLO_BROKEN_SKIN_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VERBOLO_BROKEN_SKIN_DIR}
    COMMAND sh -c "head -c $(( $(stat -c %s \"$0\") / 2 )) \"$0\" > \"$1\""
            ${VERBOLO_SKIN_FILE} ${VERBOLO_BROKEN_SKIN_FILE}
    DEPENDS ${VERBOLO_SKIN_FILE}
    COMMENT "Cutting the skin short for the broken-skin build"
    VERBATIM)
  # Same resource path as the real skin (the manifest is shared), other source folder.
  verbolo_compile_resources(${VERBOLO_BROKEN_SKIN_RESOURCE_C} XML ${VERBOLO_SKIN_GRESOURCE_XML}
    SOURCEDIR ${VERBOLO_BROKEN_SKIN_DIR} C_NAME verbolo_skin DEPENDS ${VERBOLO_BROKEN_SKIN_FILE}
    COMMENT "Embedding the broken skin")
  add_library(verbolo_broken_skin_resources OBJECT ${VERBOLO_BROKEN_SKIN_RESOURCE_C})
  target_link_libraries(verbolo_broken_skin_resources PUBLIC PkgConfig::GLIB)
  add_dependencies(verbolo_broken_skin_resources verbolo_skin_file)

  # verbolo_program with the broken skin in place of the real one.
  add_executable(verbolo_broken_skin platform/gtk/program_main.cpp
    $<TARGET_OBJECTS:verbolo_resources> $<TARGET_OBJECTS:verbolo_broken_skin_resources>)
  target_link_libraries(verbolo_broken_skin PRIVATE $<LINK_ONLY:verbolo_app>
    $<LINK_ONLY:verbolo_ui> verbolo_gtk verbolo_resources verbolo_broken_skin_resources)
endif()
