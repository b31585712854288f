# `make install` and `make package`: the game and the bench, with (when the
# window is built) the icon, desktop entry and metainfo of tools/desktop; and
# a .deb built by CPack whose dependencies are the Debian packages the
# binaries link against (found by dpkg-shlibdeps) plus the font package the
# window draws its text with (the renderer opens DejaVu Sans where
# fonts-dejavu-core puts it, so the font is depended on, not copied).
if(VASK_BUILD_APP)
  install(TARGETS vask RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
install(TARGETS vask-bench RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "vask")
set(CPACK_PACKAGE_VENDOR "The Vask developers")
set(CPACK_PACKAGE_CONTACT "The Vask developers <vask@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VASK_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION
    "Vask - Offline Card Game: draw, lay down runs and sets, lay off and knock\n"
    "against two bots in five levels of skill, with a career, betting rooms, a\n"
    "league, a tournament, a daily bonus and a shop. Also the self-play bench\n"
    "vask-bench.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/packages")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(VASK_BUILD_APP)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()
include(CPack)
