cmake_minimum_required(VERSION 3.25)
# The Maintainer of the package by Debian's convention: DEBFULLNAME and DEBEMAIL,
# DEBEMAIL as "Name <address>", and without either the login name at the host name.
include(${SOURCE}/cmake/maintainer.cmake)
execute_process(COMMAND id -un OUTPUT_VARIABLE login OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND hostname --fqdn OUTPUT_VARIABLE host OUTPUT_STRIP_TRAILING_WHITESPACE)
# clang-format off
set(cases
  "Ann Builder|ann@example.org|Ann Builder <ann@example.org>"
  "|Ann Builder <ann@example.org>|Ann Builder <ann@example.org>"
  "Ann|Builder Ann <ann@example.org>|Ann <ann@example.org>"
  "Ann Builder||Ann Builder <${login}@${host}>"
  "|ann@example.org|${login} <ann@example.org>"
  "||${login} <${login}@${host}>"
)
foreach(row ${cases})
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 full)
  list(GET fields 1 mail)
  list(GET fields 2 expected)
  set(ENV{DEBFULLNAME} "${full}")
  set(ENV{DEBEMAIL} "${mail}")
  veltrand_maintainer(name address)
  if(NOT "${name} <${address}>" STREQUAL "${expected}")
    message(SEND_ERROR "DEBFULLNAME=\"${full}\" DEBEMAIL=\"${mail}\": \"${name} <${address}>\", not \"${expected}\"")
  endif()
endforeach()
