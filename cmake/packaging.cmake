# SPDX-License-Identifier: GPL-3.0-or-later
# What an installed Zenthara brings to a Linux desktop, and the Debian package.
#
# The paths are literal bin/ and share/ on purpose: the program finds its data through
# ../share/zenthara next to its executable, so the two folders must stay siblings whatever
# CMAKE_INSTALL_* says.

set(ZENTHARA_APP_ID org.zenthara.Zenthara)
set(ZENTHARA_HOMEPAGE_URL "https://zenthara.org" CACHE STRING
    "Home page of the program; the AppStream screenshots are published under <url>/screenshots/")
set(ZENTHARA_PACKAGE_CONTACT "" CACHE STRING
    "Maintainer field of the Debian package (empty: the about box's first e-mail address)")
if(NOT ZENTHARA_PACKAGE_CONTACT)
  if(ZENTHARA_MAIL_ADDRESS)
    set(ZENTHARA_PACKAGE_CONTACT "Zenthara developers <${ZENTHARA_MAIL_ADDRESS}>")
  else()
    set(ZENTHARA_PACKAGE_CONTACT "Zenthara developers")
  endif()
endif()

set(packaging_dir ${CMAKE_SOURCE_DIR}/packaging)

# The data folder, once: climate database, zone map, default project and help pages.
install(DIRECTORY data/ DESTINATION share/zenthara)

install(FILES ${packaging_dir}/${ZENTHARA_APP_ID}.desktop DESTINATION share/applications)

# The screenshots' addresses and the version come from the build; the rest is as written.
configure_file(${packaging_dir}/${ZENTHARA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ZENTHARA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZENTHARA_APP_ID}.metainfo.xml DESTINATION share/metainfo)

install(FILES ${packaging_dir}/zenthara-mime.xml DESTINATION share/mime/packages RENAME zenthara.xml)

# The licence and the terms of the data's sources, where Debian looks for them
# (machine-readable, DEP-5). The GPL's text itself is the system's common licence.
install(FILES ${packaging_dir}/copyright DESTINATION share/doc/zenthara)

# The program's own icon, also shown by file managers for its project files.
foreach(size 16 32 48 128)
  set(icon ${CMAKE_SOURCE_DIR}/resources/icons/ZENTHARAICO-${size}.png)
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME zenthara.png)
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/mimetypes
          RENAME application-x-zenthara-project.png)
endforeach()

# Manual pages, compressed as Debian wants them; -n keeps the archive free of time stamps.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(manual_pages)
foreach(page zenthara.1 zenthara-cli.1)
  set(compressed ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${GZIP_PROGRAM} -9 -n -c ${packaging_dir}/${page} > ${compressed}
                     DEPENDS ${packaging_dir}/${page}
                     COMMENT "Compressing the manual page ${page}")
  list(APPEND manual_pages ${compressed})
endforeach()
add_custom_target(zenthara_manual_pages ALL DEPENDS ${manual_pages})
install(FILES ${manual_pages} DESTINATION share/man/man1)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME zenthara)
set(CPACK_PACKAGE_VENDOR "Zenthara developers")
set(CPACK_PACKAGE_CONTACT "${ZENTHARA_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design aid for the comfort and energy needs of buildings")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZENTHARA_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_PACKAGE_DESCRIPTION
    "Zenthara helps architects in the first phases of a design. A project is placed\n"
    "on a map of Europe, which picks its climate. Its surroundings, shape, envelope,\n"
    "interior, use and solar systems are described in a few windows. At every edit\n"
    "the program estimates how the building behaves without heating or cooling in\n"
    "each season and how much energy it needs per year. The package holds the\n"
    "windowed program zenthara and the command-line program zenthara-cli.")
# set() joined the lines with semicolons.
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# Library dependencies come from the binaries. Qt loads its window-system plugins at run
# time, and the program draws with DejaVu Sans and Liberation Sans, so those are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, fonts-liberation2")
include(CPack)
