# man -l PAGE must show the page: its NAME and SYNOPSIS sections naming PROGRAM,
# without a warning from the formatter.
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 ${MAN} --warnings -l ${PAGE}
                OUTPUT_VARIABLE shown ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "man -l ${PAGE} failed (${status}): ${warnings}")
endif()
if(NOT warnings STREQUAL "")
  message(FATAL_ERROR "man -l ${PAGE} warns: ${warnings}")
endif()
foreach(section "NAME" "SYNOPSIS" "${PROGRAM} ")
  string(FIND "${shown}" "${section}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the manual page of ${PROGRAM} lacks \"${section}\":\n${shown}")
  endif()
endforeach()
