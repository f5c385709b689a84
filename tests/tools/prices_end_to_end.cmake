# From price files to the report, as a user runs the programs: import-prices of
# the fixture list (a monthly file with a null row, a weekly file with
# semicolons, decimal commas and a byte-order mark, a UTF-8 name), then
# veltrand-report on the data file it wrote, and an update.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${FIXTURES}/ DESTINATION ${WORK}/prices)

include(${CMAKE_CURRENT_LIST_DIR}/run_program.cmake)

run(0 ${DATA} import-prices prices/list.csv OWN.DAT)
foreach(said "ACM: 1 row\\(s\\) of acme.csv skipped" "ACM: no P/E" "2 stocks, quarters 2022 Q1 to 2024 Q4")
  if(NOT err MATCHES "${said}")
    message(FATAL_ERROR "import-prices did not say \"${said}\":\n${err}")
  endif()
endforeach()

# Each stock with its twelve quarters and its latest close, the name in UTF-8.
run(0 ${REPORT} --data OWN.DAT)
foreach(row "\n1,ACM,Acme Rockets,AED,12,31.500000," "\n2,CAF,Café Crème,FDS,12,17.750000,")
  string(FIND "${out}" "${row}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the report has no row starting \"${row}\":\n${out}")
  endif()
endforeach()
run(0 ${DATA} export OWN.DAT)
foreach(row "\nACM,Acme Rockets,AED,1,2022,21.625,18.75,20.5,0\n" "\nCAF,Café Crème,FDS,12,2024.75,17.75,17.25,17.75,15\n")
  string(FIND "${out}" "${row}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the export has no row \"${row}\":\n${out}")
  endif()
endforeach()

# The check counts what each default criterion rejects: ACM has no P/E.
run(0 ${DATA} check OWN.DAT)
if(NOT out MATCHES "PE RATIO +5 to 40 +rejects +1 of 2")
  message(FATAL_ERROR "check did not count the PE RATIO rejections:\n${out}")
endif()

# The same files again add nothing; the update writes the same quarters.
run(0 ${DATA} update OWN.DAT prices/list.csv NEXT.DAT)
if(NOT err MATCHES "no complete quarter after 2024 Q4; nothing added")
  message(FATAL_ERROR "update did not say that nothing was added:\n${err}")
endif()
file(SHA256 ${WORK}/OWN.DAT a)
file(SHA256 ${WORK}/NEXT.DAT b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "an update without new quarters changed the data file")
endif()

# A list naming a file that is not there: exit code 1, its line named, nothing written.
file(WRITE ${WORK}/prices/bad.csv "file,symbol,name,industry\nacme.csv,ACM,Acme,AED\nnone.csv,NON,None,AED\n")
run(1 ${DATA} import-prices prices/bad.csv BAD.DAT)
if(EXISTS ${WORK}/BAD.DAT OR NOT err MATCHES "prices/bad.csv, line 3: the price file prices/none.csv")
  message(FATAL_ERROR "a refused import wrote a file or did not name the line: ${err}")
endif()
run(2 ${DATA} import-prices prices/list.csv OWN.DAT --date-format DD/MM)

# --jobs: the same data file on one thread and on three; a wrong count is a usage error.
run(0 ${DATA} import-prices prices/list.csv ONE.DAT --jobs 1)
run(0 ${DATA} import-prices prices/list.csv THREE.DAT --jobs 3)
file(SHA256 ${WORK}/ONE.DAT a)
file(SHA256 ${WORK}/THREE.DAT b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "import-prices wrote another data file on three threads than on one")
endif()
foreach(wrong 0 -2 x 2000 "")
  run(2 ${DATA} import-prices prices/list.csv JOBS.DAT --jobs ${wrong})
  # (no value at all is told as every option's missing value is)
  if(EXISTS ${WORK}/JOBS.DAT OR NOT err MATCHES "--jobs needs a (number of threads from 1 to 1024|value)")
    message(FATAL_ERROR "--jobs ${wrong} was not refused as a usage error: ${err}")
  endif()
endforeach()
