# Read by CPack when it makes the package: the Maintainer field is whoever
# builds it now (cmake/maintainer.cmake), not whoever configured the build.
include(${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake)
veltrand_maintainer(maintainer_name maintainer_mail)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer_name} <${maintainer_mail}>")
