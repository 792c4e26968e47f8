# `cpack -G DEB` in the build folder: a Debian package of what `cmake --install` installs, its
# dependencies taken from the shared libraries the programs link.
set(CPACK_PACKAGE_NAME kuvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kuvek developers")
set(CPACK_PACKAGE_CONTACT "The Kuvek developers <kuvek@${KUVEK_ORGANIZATION_DOMAIN}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game of cloning and jumping chips, with Lines and Blocks")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Kuvek is a board game for up to four players, human or computer, on a field of up to 11 by 9 cells:\n"
  "a chip moved to a neighbouring cell clones itself, one moved two cells jumps, and every opposing chip\n"
  "beside the target takes the mover's colour. Computer players look one to five moves ahead.\n"
  "It comes with two single-player ball games, Lines and Blocks, and kuvek-cli, the engine in a terminal.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kuvek)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system plugins Qt loads at run time, which no program links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# Qt's own texts (the buttons of every box) in the reader's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_GENERATOR DEB)
include(CPack)
