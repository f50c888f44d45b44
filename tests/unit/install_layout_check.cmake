# Installs the build into a fresh temporary prefix and checks that the program, its menu entry,
# its AppStream entry, its themed icons and its manual page land where desktops and man look.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DBINDIR=bin -DDATADIR=share -DMANDIR=...
#       -DICON_SIZES=16,32,48 -P install_layout_check.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

# Installing rewrites the build's install_manifest.txt, which a user needs to uninstall a real
# installation: keep it aside and put it back, or remove the one this test made.
set(manifest ${BUILD_DIR}/install_manifest.txt)
set(kept ${WORK_DIR}/install_manifest.txt.kept)
if(EXISTS ${manifest})
  file(COPY_FILE ${manifest} ${kept})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXISTS ${kept})
  file(RENAME ${kept} ${manifest})
else()
  file(REMOVE ${manifest})
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing into ${prefix} failed:\n${output}")
endif()

string(REPLACE "," ";" sizes "${ICON_SIZES}")
set(expected
  ${BINDIR}/verbolo
  ${DATADIR}/applications/${APP_ID}.desktop
  ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
  ${MANDIR}/man1/verbolo.1)
foreach(size IN LISTS sizes)
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()

set(problems "")
foreach(file IN LISTS expected)
  if(NOT EXISTS ${prefix}/${file})
    string(APPEND problems "  missing ${file}\n")
  endif()
endforeach()
if(EXISTS ${prefix}/${BINDIR}/verbolo AND NOT IS_DIRECTORY ${prefix}/${BINDIR}/verbolo)
  file(READ ${prefix}/${BINDIR}/verbolo elf_magic LIMIT 4 HEX)
  if(NOT elf_magic STREQUAL "7f454c46")
    string(APPEND problems "  ${BINDIR}/verbolo is not an executable\n")
  endif()
endif()
# A themed icon must be as large as the folder it sits in says: PNG width and height are the
# two big-endian words at offset 16.
foreach(size IN LISTS sizes)
  set(png ${prefix}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(EXISTS ${png})
    file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
    math(EXPR want "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING ${want} 2 -1 want)
    string(LENGTH ${want} length)
    math(EXPR pad "8 - ${length}")
    string(REPEAT 0 ${pad} zeros)
    set(word "${zeros}${want}")
    if(NOT header STREQUAL "${word}${word}")
      string(APPEND problems "  ${size}x${size} icon has the PNG size ${header}\n")
    endif()
  endif()
endforeach()
# Every installed file is one of the expected ones or the program's own; nothing strays
# outside the standard folders.
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
foreach(file IN LISTS installed)
  set(standard "applications|metainfo|icons/hicolor|doc|licenses|verbolo")
  if(NOT file MATCHES "^(${BINDIR}|${MANDIR}/man1|${DATADIR}/(${standard}))/")
    string(APPEND problems "  unexpected ${file}\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "installation into ${prefix} is not laid out as expected:\n${problems}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
