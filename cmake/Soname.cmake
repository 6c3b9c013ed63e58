# dravell_soname(VARIABLE PREFIX NAME)
# The soname of the shared library libNAME.so among the libraries that
# pkg_check_modules(PREFIX ...) found: the name to give dlopen() for the very
# library the linker would have linked, read from its dynamic section.
function(dravell_soname variable prefix name)
  set(library "")
  foreach(candidate ${${prefix}_LINK_LIBRARIES})
    if(candidate MATCHES "/lib${name}\\.so$")
      set(library ${candidate})
    endif()
  endforeach()
  if(NOT library)
    message(FATAL_ERROR "no lib${name}.so among ${prefix}'s libraries: ${${prefix}_LINK_LIBRARIES}")
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT dump MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "cannot read the soname of ${library}")
  endif()
  set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
