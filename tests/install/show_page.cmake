# man -l PAGE must show the page: its NAME and SYNOPSIS sections naming PROGRAM,
# the sections every page has (options, files, exit status, examples, what to
# see next) and those of this program, without a warning from the formatter.
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 ${MAN} --warnings -l ${PAGE}
                OUTPUT_VARIABLE shown ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "man -l ${PAGE} failed (${status}): ${warnings}")
endif()
if(NOT warnings STREQUAL "")
  message(FATAL_ERROR "man -l ${PAGE} warns: ${warnings}")
endif()
# clang-format off
set(own_sections
  "veltrand|KEYS;ENVIRONMENT;XDG_DATA_HOME;SDL_VIDEODRIVER;CUPS_SERVER"
  "veltrand-sim|SCRIPT LANGUAGE;ENVIRONMENT;CUPS_SERVER"
  "veltrand-report|COLUMNS;mapeHigh;rejectedBy;fbSignal"
  "veltrand-pdt|ENVIRONMENT;CUPS_SERVER"
  "veltrand-data|import-prices"
  "veltrand-install|ENVIRONMENT"
)
# clang-format on
set(wanted "NAME" "SYNOPSIS" "${PROGRAM} " "DESCRIPTION" "OPTIONS" "FILES" "EXIT STATUS" "EXAMPLES" "SEE ALSO")
foreach(row ${own_sections})
  if(row MATCHES "^${PROGRAM}\\|(.*)$")
    list(APPEND wanted ${CMAKE_MATCH_1})
  endif()
endforeach()
foreach(section ${wanted})
  string(FIND "${shown}" "${section}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the manual page of ${PROGRAM} lacks \"${section}\":\n${shown}")
  endif()
endforeach()
