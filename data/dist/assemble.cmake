# Assembles the distribution folder DIST_DIR afresh: exactly the six delivered
# files, the installer and the three command-line tools, from the SRC_* paths. An empty SRC_* is a file this
# configuration does not build (VELTRAND.EXE without the SDL window): it is left
# out. A named source that is not there stops the build.
cmake_minimum_required(VERSION 3.25)  # IN_LIST
file(REMOVE_RECURSE "${DIST_DIR}")
file(MAKE_DIRECTORY "${DIST_DIR}")
set(programs EXE INSTALLER DATATOOL REPORTTOOL PDTTOOL)
foreach(item EXE PDT DAT ICO ORDER MANUAL INSTALLER DATATOOL REPORTTOOL PDTTOOL)
  set(source "${SRC_${item}}")
  set(name "${NAME_${item}}")
  if(source STREQUAL "")
    message(STATUS "The distribution folder ${DIST_DIR} lacks ${name} (not built in this configuration)")
    continue()
  endif()
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${name} for the distribution folder is missing: ${source}")
  endif()
  file(COPY_FILE "${source}" "${DIST_DIR}/${name}")
  if(item IN_LIST programs)
    file(CHMOD "${DIST_DIR}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD "${DIST_DIR}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
