# Runs veltrand-data and veltrand-report as a user would and checks their results.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/run_program.cmake)

run(0 ${DATA} generate --seed 7 A.DAT)
run(0 ${DATA} export A.DAT)
file(WRITE ${WORK}/a.csv "${out}")
run(0 ${DATA} import a.csv B.DAT)
file(SHA256 ${WORK}/A.DAT a)
file(SHA256 ${WORK}/B.DAT b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "export then import did not reproduce the generated file")
endif()
run(0 ${DATA} check B.DAT)
if(NOT out MATCHES "134 stocks")
  message(FATAL_ERROR "check did not summarise: ${out}")
endif()

# The report finds VELTRAND.DAT in the current directory by its DOS name.
file(RENAME ${WORK}/B.DAT ${WORK}/veltrand.dat)
run(0 ${REPORT} --method SP --window 3)
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 135)
  message(FATAL_ERROR "report printed ${count} lines, expected 135")
endif()

# The backtest of the imported data: a summary row per method and window and
# NAIVE's, and its picture.
run(0 ${REPORT} --backtest --png fit.png)
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 66 OR NOT out MATCHES "\nLN,1,2680," OR NOT out MATCHES "\nNAIVE,,2680," OR NOT EXISTS ${WORK}/fit.png)
  message(FATAL_ERROR "the backtest printed ${count} lines, expected 66 with 2680 forecasts each, and fit.png\n${out}")
endif()
run(0 ${REPORT} --backtest --by-stock --method AV)
string(REPLACE "\n" ";" rows "${out}")
set(count 0)
foreach(row IN LISTS rows)
  if(row MATCHES "^[0-9]+,[^,]*,AV,[0-9]+,20,.*,1$")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(NOT count EQUAL 134)
  message(FATAL_ERROR "the backtest by stock marked ${count} best fits, expected one for each of 134 stocks")
endif()

# Failures: exit code 1 for a bad or missing file and nothing written, 2 for a
# wrong command line.
file(WRITE ${WORK}/bad.csv "symbol,name,industry,quarter_index,year_fraction,high,low,close,pe\nABCD,X,OIL,1,1980,2,1,1,5\n")
run(1 ${DATA} import bad.csv C.DAT)
if(EXISTS ${WORK}/C.DAT OR NOT err MATCHES "line 2, field symbol")
  message(FATAL_ERROR "a bad import wrote a file or did not name the line: ${err}")
endif()
run(1 ${REPORT} --data NOSUCH.DAT)
run(2 ${REPORT} --window 17)
run(2 ${DATA} frobnicate)
