# The Debian package of the installed program: `cpack -G DEB` in the build directory (the
# command is scripts/package). It holds what cmake --install installs, below /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME linkorb)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${LINKORB_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${LINKORB_PUBLISHER} <${LINKORB_EMAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CompressManPages.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LINKORB_HOMEPAGE}")
# The libraries come from dpkg-shlibdeps; the fonts stand in for the program's Windows
# fonts, the translations give Qt's own dialogs their German texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "offline catalogue of Internet sites
Linkorb carries a catalogue of Internet sites (providers), each with its
address, branches, language, an info line and a fee note, and searches it
without a connection: by first letter, name, address, branch, language,
info or new providers.
.
Favourites are kept in named profiles and handed to the web browser as a
bookmark file; the bookmarks of Firefox and Chromium can be imported. The
catalogue can be extended, edited and printed. The user interface is in
German.")

include(CPack)
