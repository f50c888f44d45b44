# The Windows program's generated resources: the icon, the resource script with the icon group,
# the version record and the manifest, and the skin container. Their generators (tools/) run on
# the build machine, so a build of this tree for the build machine makes them: the one named by
# VERBOLO_HOST_BUILD_DIR (scripts/build-windows.sh names the Linux build), else one of its own,
# configured here without tests or benchmarks. Each build of the Windows program asks it to
# bring them up to date.
set(VERBOLO_HOST_BUILD_DIR ${CMAKE_BINARY_DIR}/host CACHE PATH
  "a build of this tree for the build machine, whose generators make the Windows resources")

if(NOT EXISTS ${VERBOLO_HOST_BUILD_DIR}/CMakeCache.txt)
  message(STATUS "Configuring the host build for the generators in ${VERBOLO_HOST_BUILD_DIR}")
  # The host build gets the host's compilers, whatever this build was given.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=CFLAGS --unset=CXXFLAGS
            --unset=LDFLAGS
            ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${VERBOLO_HOST_BUILD_DIR}
            -DCMAKE_BUILD_TYPE=Release -DVERBOLO_BUILD_TESTS=OFF -DVERBOLO_BUILD_BENCHMARKS=OFF
            -DVERBOLO_COMMUNITY_DOMAIN=${VERBOLO_COMMUNITY_DOMAIN}
            -DVERBOLO_PRODUCT_DOMAIN=${VERBOLO_PRODUCT_DOMAIN}
    RESULT_VARIABLE host_configure_result)
  if(NOT host_configure_result EQUAL 0)
    message(FATAL_ERROR "The host build in ${VERBOLO_HOST_BUILD_DIR} could not be configured")
  endif()
endif()

# The version record names the product site, so both builds must agree on the sites.
load_cache(${VERBOLO_HOST_BUILD_DIR} READ_WITH_PREFIX VERBOLO_HOST_
  VERBOLO_COMMUNITY_DOMAIN VERBOLO_PRODUCT_DOMAIN)
foreach(setting VERBOLO_COMMUNITY_DOMAIN VERBOLO_PRODUCT_DOMAIN)
  if(NOT "${VERBOLO_HOST_${setting}}" STREQUAL "${${setting}}")
    message(FATAL_ERROR "The host build ${VERBOLO_HOST_BUILD_DIR} has ${setting}="
      "${VERBOLO_HOST_${setting}}, this build ${${setting}}: give both the same value")
  endif()
endforeach()

set(VERBOLO_HOST_WINDOWS_DIR ${VERBOLO_HOST_BUILD_DIR}/generated/windows)
set(VERBOLO_HOST_SKIN_DIR ${VERBOLO_HOST_BUILD_DIR}/generated/skin)
set(VERBOLO_HOST_GENERATED
  ${VERBOLO_HOST_WINDOWS_DIR}/verbolo.rc
  ${VERBOLO_HOST_WINDOWS_DIR}/verbolo.ico
  ${VERBOLO_HOST_WINDOWS_DIR}/verbolo.manifest
  ${VERBOLO_HOST_SKIN_DIR}/verbolo.skin)
add_custom_target(verbolo_host_generated
  COMMAND ${CMAKE_COMMAND} --build ${VERBOLO_HOST_BUILD_DIR}
          --target verbolo_icon verbolo_skin_file
  BYPRODUCTS ${VERBOLO_HOST_GENERATED}
  COMMENT "Making the icon, the resource script and the skin with the host build's generators"
  VERBATIM)
