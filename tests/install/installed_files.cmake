# cmake --install into a scratch prefix, then every file of an installed VELTRAND
# must be there: the programs, the shared data the program copies into its home
# folder, the desktop entry, the six icon sizes and a manual page per program
# (compressed).
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}
                OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
set(expected
  share/veltrand/VELTRAND.PDT share/veltrand/VELTRAND.DAT share/veltrand/MANUAL.TXT share/veltrand/ORDER.TXT
  share/veltrand/VELTRAND.PORTS
  share/applications/veltrand.desktop share/doc/veltrand/copyright)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/veltrand.png)
endforeach()
foreach(program ${PROGRAMS})
  list(APPEND expected bin/${program} share/man/man1/${program}.1.gz)
endforeach()
set(missing "")
foreach(file ${expected})
  if(NOT EXISTS ${WORK}/${file})
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()
file(SIZE ${WORK}/share/veltrand/VELTRAND.DAT dat)
if(NOT dat EQUAL 41729)
  message(FATAL_ERROR "the installed VELTRAND.DAT has ${dat} bytes, not the sample's 41729")
endif()
file(REMOVE_RECURSE ${WORK})
