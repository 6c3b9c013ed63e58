# dravell_add_test(NAME SOURCES... [LIBS ...])
# One GoogleTest executable in build/tests, its cases registered with CTest.
if(DRAVELL_TESTS AND NOT DRAVELL_FUZZ)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(dravell_add_test name)
  if(NOT DRAVELL_TESTS OR DRAVELL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DRAVELL_TEST_DIR})
  target_link_libraries(${name} PRIVATE ${T_LIBS} dravell_testsupport GTest::gtest GTest::gtest_main)
  # Under the sanitizers the tests and the programs they start know what
  # the libraries do on their own (tests/support/*-suppressions.txt). One
  # build has one sanitizer, so one variable says it.
  if(DRAVELL_TSAN)
    set(suppressions "TSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/support/tsan-suppressions.txt")
  else()
    set(suppressions "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan-suppressions.txt")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "DRAVELL_BUILD_DIR=${CMAKE_BINARY_DIR}"
      ENVIRONMENT_MODIFICATION "${suppressions}")
endfunction()

# dravell_add_fuzzer(NAME SOURCES... [LIBS ...])
function(dravell_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
