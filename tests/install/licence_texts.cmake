# The licence is told the same way everywhere it travels: the MIT permission
# text of LICENSE stands in ORDER.TXT and in the package's copyright file, the
# Hershey fonts' acknowledgement (which their licence asks to travel with the
# font data) in both too, and the copyright file quotes the font packages'
# own terms word for word.
function(normalised path out)
  file(READ ${path} text)
  string(REGEX REPLACE "\n \\.\n" "\n" text "${text}")  # DEP-5's empty lines
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(expect_within needle haystack where)
  string(FIND "${haystack}" "${needle}" at)
  if(at LESS 0)
    message(SEND_ERROR "${where} lacks: ${needle}")
  endif()
endfunction()

normalised(${SOURCE}/LICENSE licence)
normalised(${SOURCE}/data/dist/ORDER.TXT order)
normalised(${SOURCE}/data/package/copyright copyright)

string(REGEX MATCH "Permission is hereby granted.* SOFTWARE\\." permission "${licence}")
string(REGEX MATCH "Copyright \\(c\\) [^\n]*contributors" holder "${licence}")
if(NOT permission OR NOT holder)
  message(FATAL_ERROR "LICENSE holds no MIT permission text or copyright line")
endif()
expect_within("${permission}" "${order}" "ORDER.TXT")
expect_within("${holder}" "${order}" "ORDER.TXT")
expect_within("${permission}" "${copyright}" "the copyright file")
expect_within("Copyright: The VELTRAND project contributors License: Expat" "${copyright}" "the copyright file")

foreach(acknowledgement
    "The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the U. S. National Bureau of Standards."
    "The format of the Font data in this distribution was originally created by James Hurt")
  expect_within("${acknowledgement}" "${order}" "ORDER.TXT")
  expect_within("${acknowledgement}" "${copyright}" "the copyright file")
endforeach()

# The Hershey licence as hershey-fonts-data states it, list marks and all.
normalised(/usr/share/doc/hershey-fonts-data/copyright hershey)
string(REGEX MATCH "This distribution of the Hershey Fonts.*ASCII numbers\\." terms "${hershey}")
string(REGEX MATCH "This distribution of the Hershey Fonts.*ASCII numbers\\." ours "${copyright}")
if(NOT terms OR NOT terms STREQUAL ours)
  message(SEND_ERROR "the copyright file's Hershey licence differs from hershey-fonts-data's:\n${ours}\n${terms}")
endif()
normalised(/usr/share/doc/console-setup-linux/copyright console)
expect_within("All console fonts are public domain by nature." "${console}" "console-setup-linux's copyright file")
expect_within("License: public-domain All console fonts are public domain by nature." "${copyright}" "the copyright file")
