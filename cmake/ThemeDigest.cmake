# cmake -DSOURCE=folder -DDIGEST=file -P ThemeDigest.cmake
#
# Writes the names and SHA-256 sums of every file below SOURCE into DIGEST,
# and leaves DIGEST untouched when they have not changed. The theme rules
# depend on the digest rather than on the source files themselves, because
# type icon sources have "|" in their names, which Ninja cannot take in a
# dependency list.
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
list(SORT files)
set(text "")
foreach(file ${files})
  file(SHA256 ${SOURCE}/${file} sum)
  string(APPEND text "${sum} ${file}\n")
endforeach()
set(old "")
if(EXISTS ${DIGEST})
  file(READ ${DIGEST} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${DIGEST} "${text}")
endif()
