# cmake --install into a scratch prefix, then every file of an installed VELTRAND
# must be there: the programs, the shared data the program copies into its home
# folder, the documentation, the tools' completions, a manual page per program
# (compressed) and, with the windowed program, the desktop entry, the data
# file's type, the AppStream metainfo and the icons; the installer, which needs
# a distribution folder, is not installed.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}
                OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
set(expected
  share/veltrand/VELTRAND.PDT share/veltrand/VELTRAND.DAT share/veltrand/VELTRAND.PORTS
  share/doc/veltrand/MANUAL.TXT share/doc/veltrand/ORDER.TXT share/doc/veltrand/copyright
  share/doc/veltrand/changelog.Debian.gz share/lintian/overrides/veltrand
  share/bash-completion/completions/veltrand-data share/bash-completion/completions/veltrand-report
  share/bash-completion/completions/veltrand-pdt)
set(desktop_files share/applications/veltrand.desktop share/metainfo/org.veltrand.veltrand.metainfo.xml
  share/mime/packages/veltrand.xml)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND desktop_files share/icons/hicolor/${size}x${size}/apps/veltrand.png)
endforeach()
if(WINDOW)
  list(APPEND expected ${desktop_files})
else()
  foreach(file ${desktop_files})
    if(EXISTS ${WORK}/${file})
      message(FATAL_ERROR "installed without the windowed program it is for: ${file}")
    endif()
  endforeach()
endif()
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
foreach(file bin/veltrand-install share/man/man1/veltrand-install.1.gz)
  if(EXISTS ${WORK}/${file})
    message(FATAL_ERROR "installed, though it needs a distribution folder: ${file}")
  endif()
endforeach()
file(SIZE ${WORK}/share/veltrand/VELTRAND.DAT dat)
if(NOT dat EQUAL 41729)
  message(FATAL_ERROR "the installed VELTRAND.DAT has ${dat} bytes, not the sample's 41729")
endif()
file(REMOVE_RECURSE ${WORK})
