# Assembles the distribution folder DIST_DIR afresh: exactly the six delivered
# files and the installer, from the SRC_* paths. A file whose source is not
# there (its program is not built yet) is left out with a warning.
file(REMOVE_RECURSE "${DIST_DIR}")
file(MAKE_DIRECTORY "${DIST_DIR}")
set(missing "")
foreach(item EXE PDT DAT ICO ORDER MANUAL INSTALLER)
  set(source "${SRC_${item}}")
  set(name "${NAME_${item}}")
  if(source STREQUAL "" OR NOT EXISTS "${source}")
    list(APPEND missing "${name}")
    continue()
  endif()
  file(COPY_FILE "${source}" "${DIST_DIR}/${name}")
  if(item STREQUAL "EXE" OR item STREQUAL "INSTALLER")
    file(CHMOD "${DIST_DIR}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD "${DIST_DIR}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
if(missing)
  message(WARNING "The distribution folder ${DIST_DIR} lacks: ${missing} (not built)")
endif()
