# The Debian package: `cpack -G DEB` in a build directory makes
# veltrand_<version>-<revision>_<arch>.deb of everything `cmake --install`
# installs, under /usr, with the runtime libraries it needs found by
# dpkg-shlibdeps. scripts/package.sh builds it as Debian builds packages (the
# hardening flags of dpkg-buildflags, SOURCE_DATE_EPOCH from the last commit);
# the Maintainer is whoever makes the package (cmake/package_config.cmake).
set(CPACK_PACKAGE_NAME veltrand)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELTRAND_DEBIAN_REVISION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stock price forecasting from quarterly figures")
# One line of the extended description each, under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "VELTRAND projects each stock's high and low one year ahead with four"
    "methods, derives two trading strategies with BUY / SELL / NO ACTION"
    "recommendations under twelve criteria, and prints any result screen on a"
    "dot-matrix printer, a PDF file or a CUPS queue.")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_config.cmake)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Installing (and so packaging) takes the build as it is and starts no build of
# its own: the package test makes packages while other tests run in the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
