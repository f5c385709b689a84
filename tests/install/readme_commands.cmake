# The README's commands are true: its first lines give the run and test commands;
# every file or folder of the repository it names exists; every path under build/test, build/run or build/package it
# names exists in this build (the scripts build the same layout there); every
# veltrand-sim script among its examples runs to its end on the sample data;
# and the veltrand-report example finds BUY candidates.
#   -DSOURCE=<repository> -DBUILD=<build directory> -DWORK=<scratch folder>
#   -DWINDOW=ON|OFF -DBENCH=ON|OFF: whether this build has the window programs and
#   the benchmarks (a path to one it does not build is not looked for)
file(READ ${SOURCE}/README.md readme)
set(problems "")

# ---- the two commands a newcomer types come first ----
string(SUBSTRING "${readme}" 0 400 opening)
foreach(command scripts/run.sh scripts/test.sh)
  string(FIND "${opening}" "    ${command}\n" at)
  if(at EQUAL -1)
    list(APPEND problems "the README's first lines do not give the command ${command}")
  endif()
endforeach()

# ---- paths ----
# A path starts after a blank, a backtick or a bracket (not inside <build>/... or build/fuzz/...).
string(REGEX MATCHALL "[ `(\n](scripts|bench|data|docs|tests|src|tools|fuzz|build/test|build/run|build/package)/[A-Za-z0-9_./-]*"
       named "${readme}")
list(REMOVE_DUPLICATES named)
foreach(path ${named})
  string(SUBSTRING "${path}" 1 -1 path)
  string(REGEX REPLACE "[.]+$" "" path "${path}")  # a full stop after the path
  if(path MATCHES "^build/(test|run|package)(/.*)?$")
    # build/package holds only the package, made by scripts/package.sh
    if(path MATCHES "^build/package")
      continue()
    endif()
    set(where "${BUILD}${CMAKE_MATCH_2}")
    if((NOT WINDOW AND where MATCHES "/bin/veltrand(-testcard)?$") OR (NOT BENCH AND where MATCHES "_bench$"))
      continue()
    endif()
  else()
    set(where "${SOURCE}/${path}")
  endif()
  if(NOT EXISTS "${where}")
    list(APPEND problems "the README names ${path}, which is not there (${where})")
  endif()
endforeach()

# ---- the harness examples: indented blocks of script commands ----
set(commands "mode|nomouse|freemem|key|type|press|release|move|click|snap|texts|port")
string(REPLACE ";" "\\;" escaped "${readme}")
string(REPLACE "\n" ";" lines "${escaped}")
set(block "")
set(blocks 0)
list(APPEND lines "")  # ends the last block
foreach(line IN LISTS lines)
  if(line MATCHES "^    ([a-z]+)( |$)")
    set(word ${CMAKE_MATCH_1})
    if(word MATCHES "^(${commands})$")
      string(APPEND block "${line}\n")
      continue()
    endif()
  endif()
  if(NOT block STREQUAL "")
    math(EXPR blocks "${blocks} + 1")
    set(dir ${WORK}/example_${blocks})
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    file(COPY ${BUILD}/data/VELTRAND.DAT ${BUILD}/data/VELTRAND.PDT DESTINATION ${dir})
    string(REGEX REPLACE "(^|\n)    " "\\1" script "${block}")
    file(WRITE ${dir}/example.sim "${script}")
    execute_process(COMMAND ${BUILD}/bin/veltrand-sim example.sim WORKING_DIRECTORY ${dir}
                    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
    if(NOT status EQUAL 0)
      list(APPEND problems "the README's example script ${blocks} ends with ${status}: ${errors}\n${script}")
    endif()
    set(block "")
  endif()
endforeach()
if(blocks LESS 1)
  list(APPEND problems "no example script found in the README")
endif()

# ---- the report example ----
execute_process(COMMAND ${BUILD}/bin/veltrand-report --method SP --window 8 WORKING_DIRECTORY ${BUILD}/data
                OUTPUT_VARIABLE report RESULT_VARIABLE status)
string(FIND "${report}" ",BUY," buy)
if(NOT status EQUAL 0 OR buy LESS 0)
  list(APPEND problems "the README's veltrand-report example finds no BUY candidate (exit code ${status})")
endif()

if(problems)
  string(REPLACE ";" "\n" problems "${problems}")
  message(FATAL_ERROR "${problems}")
endif()
file(REMOVE_RECURSE ${WORK})
