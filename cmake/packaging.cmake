# The Debian package: `cpack -G DEB` in a build directory makes
# veltrand_<version>_<arch>.deb of everything `cmake --install` installs, under
# /usr, with the runtime libraries it needs found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME veltrand)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stock price forecasting from quarterly figures")
set(CPACK_PACKAGE_DESCRIPTION
    "VELTRAND projects each stock's high and low one year ahead with four methods,\n"
    "derives two trading strategies with BUY / SELL / NO ACTION recommendations under\n"
    "twelve criteria, and prints any result screen on a dot-matrix printer.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "VELTRAND for Linux <veltrand@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
