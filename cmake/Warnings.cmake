# Four-character codes ('RAWT') are the platform's way of naming types and messages.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-multichar)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-O0 -g)
endif()
