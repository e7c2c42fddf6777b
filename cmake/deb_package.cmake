# deb_package.cmake: `cpack -G DEB` in a build folder makes the Debian package of what
# `cmake --install` puts under /usr (the game, the save tool, the glyph atlas, the desktop file,
# icons and metainfo, the manual pages, the licences and notices), with the shared libraries it
# needs found by dpkg-shlibdeps.
#   cmake --build build && (cd build && cpack -G DEB)   makes build/package/ankh-runner_VERSION_ARCH.deb
# Depends on: dpkg-dev (dpkg-shlibdeps; tools/install-deps installs it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ankh-runner)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Swipe to change lane, jump and roll, collect coins and ankh keys,
dodge shuttling pillars, jump low walls, roll under low gates, and keep ahead of the mummy that
gives chase; the way grows busier the further you run. Played with the mouse, the keyboard or
a touch screen; ankh-save shows and writes its save file as JSON.")
set(ANKH_PACKAGE_MAINTAINER "Ankh Runner developers <ankh-runner@localhost>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${ANKH_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
