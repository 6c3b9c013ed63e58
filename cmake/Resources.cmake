# dravell_attach_resources(TARGET DEFINITIONS file...)
#
# Gives an executable its resources after every link: build/bin/resattach
# appends the resources listed in the definition files (format at the top
# of tools/resattach/main.cpp) to the linked file, which still runs. The
# target is re-linked, and so given its resources anew, whenever a
# definition or a picture or file that one names changes.
function(dravell_attach_resources target)
  cmake_parse_arguments(R "" "" "DEFINITIONS" ${ARGN})
  set(definitions)
  set(inputs)
  foreach(definition ${R_DEFINITIONS})
    get_filename_component(definition ${definition} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(folder ${definition} DIRECTORY)
    list(APPEND definitions ${definition})
    list(APPEND inputs ${definition})
    # A new picture named in the definition needs a new configure.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${definition})
    file(STRINGS ${definition} lines REGEX "\"[ \t]+(png|file):")
    foreach(line ${lines})
      if(line MATCHES "\"[ \t]+(png|file):(.*[^ \t\r])[ \t\r]*$")
        get_filename_component(input ${CMAKE_MATCH_2} ABSOLUTE BASE_DIR ${folder})
        list(APPEND inputs ${input})
      endif()
    endforeach()
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${inputs})
  add_dependencies(${target} resattach)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND $<TARGET_FILE:resattach> $<TARGET_FILE:${target}> ${definitions}
    COMMENT "Attaching resources to ${target}"
    VERBATIM)
endfunction()
