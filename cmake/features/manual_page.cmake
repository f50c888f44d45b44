# The manual page verbolo(1), with the version and the release date of this build, installed
# where man looks for section 1. VERBOLO_RELEASE_DATE comes from icon_and_desktop.cmake.
set(VERBOLO_MANUAL_PAGE ${CMAKE_BINARY_DIR}/generated/man/verbolo.1)
configure_file(resources/man/verbolo.1.in ${VERBOLO_MANUAL_PAGE} @ONLY)
install(FILES ${VERBOLO_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
