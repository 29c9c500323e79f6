# `make package` (cpack -G DEB): a Debian package of everything `cmake --install` puts in place,
# its dependencies found from the programs' shared libraries by dpkg-shlibdeps.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kvorlan")
set(CPACK_PACKAGE_VENDOR "The Kvorlan developers")
# Whoever builds a package for others puts their own name and address here.
set(KVORLAN_MAINTAINER "Kvorlan developers <kvorlan@example.org>" CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${KVORLAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KVORLAN_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solver and move advisor for the nine-piece corner puzzle")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "kvorlan")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_KVORLAN_STRIP "${CMAKE_STRIP}")
set(CPACK_KVORLAN_LINTIAN_OVERRIDES "${PROJECT_SOURCE_DIR}/data/lintian-overrides")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianTree.cmake")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's icon is SVG, drawn by Qt's SVG plugins, which the program loads at run time and
# dpkg-shlibdeps therefore never sees; so do both programs with SQLite, which the journal opens
# when first used (libsqlite3.so.0, core/Sqlite.cpp), 3.37 or later for SQLITE_OPEN_EXRESCODE.
# CPack puts the found libraries after this list.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libsqlite3-0 (>= 3.37.0)")
# CPack puts the summary first and indents the rest, an empty line becoming the " ." of Debian.
set(CPACK_PACKAGE_DESCRIPTION
    "Nine pieces stand on a field of six by six squares and must all be brought
into a corner of three by three squares, each move a step or a chain of
jumps over other pieces. Kvorlan computes, once and in a few seconds, the
least number of moves from every one of the 94,143,280 placements.

The window (kvorlan) advises on any position set up by clicking squares:
its distance, every legal move with the game's total after it, and the
best total for each piece. The terminal tool (kvorlan-cli) builds the same
database, answers the same questions, prints optimal lines, verifies a
database and shows the puzzle's level statistics.")
include(CPack)
