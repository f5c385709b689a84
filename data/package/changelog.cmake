# Install step: writes the Debian changelog of the package,
# share/doc/veltrand/changelog.Debian.gz, one entry for this version, signed by
# whoever builds the package and dated by SOURCE_DATE_EPOCH when it is set (so
# that two package builds of one commit are the same bytes), else now.
# Takes VERSION (Debian version, with its revision), UPSTREAM (the project's), MAINTAINER_MODULE, WORK
# (a scratch folder of the build) and DOCDIR (relative to the install prefix).
include(${MAINTAINER_MODULE})
veltrand_maintainer(name mail)
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
# One scratch file per destination, so that installs running at once (the
# tests package the same build tree in parallel) never share one.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(WORK ${WORK}/${destination})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/changelog.Debian
"veltrand (${VERSION}) unstable; urgency=medium

  * VELTRAND ${UPSTREAM} for Linux, packaged from its source tree by
    scripts/package.sh.

 -- ${name} <${mail}>  ${date}
")
execute_process(COMMAND gzip -9nf ${WORK}/changelog.Debian RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the Debian changelog")
endif()
file(INSTALL ${WORK}/changelog.Debian.gz DESTINATION "${CMAKE_INSTALL_PREFIX}/${DOCDIR}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
