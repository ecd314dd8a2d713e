# `cpack` in the build folder makes porukano_<version>_<arch>.deb from the
# files of cmake/install.cmake.

set(CPACK_PACKAGE_NAME porukano)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Porukano developers")
set(CPACK_PACKAGE_CONTACT "The Porukano developers <porukano@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-placing puzzle on a 4 x 4 board")
set(CPACK_PACKAGE_DESCRIPTION
"Porukano (ポルカノ) is a small puzzle game with a Japanese window. Each row,
each column and both diagonals of a 4 x 4 board must hold each of four
colours exactly once. Pick a colour, click an empty cell; a wrong click is a
fault, and ten faults end the attempt. Ten problems are built in.")
set(CPACK_STRIP_FILES ON)
# The package installs under /usr whatever this build's own prefix is. CPack
# stages it through DESTDIR with that prefix, so that what is written at
# install time (the menu entry's command) names /usr, not the staging folder.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# Libraries come from the binary; the font the window asks for, the sound
# library its beep loads at the first ring and the sound it plays are looked
# up at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, libcanberra0, sound-theme-freedesktop")
# libcanberra plays through this backend on a desktop with a sound server;
# Qt's own translations put the text boxes' menu in the player's language.
# The game runs without either, so they are recommended, not required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/")

include(CPack)
