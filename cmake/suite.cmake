include(GoogleTest)

# PROGRAMS of a test: the test is built after them and finds each one through a compile definition
# <UPPER NAME>_PATH, the program's full path (mervak as MERVAK_PATH, command_start_driver as
# COMMAND_START_DRIVER_PATH).
function(suite_test_programs name)
  foreach(program ${ARGN})
    string(TOUPPER "${program}" upper)
    target_compile_definitions(${name} PRIVATE ${upper}_PATH="$<TARGET_FILE:${program}>")
  endforeach()
  if(ARGN)
    add_dependencies(${name} ${ARGN})
  endif()
endfunction()

# suite_gtest(NAME SOURCES ... LIBS ... [PROGRAMS ...]): a GoogleTest executable whose cases are
# registered with CTest one by one.
function(suite_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  suite_test_programs(${name} ${ARG_PROGRAMS})
  # Listing the cases starts the program; under wine (a cross build's tests) that can take
  # longer than the default five seconds.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# suite_qttest(NAME SOURCES ... LIBS ... [PROGRAMS ...] [ENVIRONMENT VAR=VALUE ...]
#              [ALSO_AS NAME2 ENVIRONMENT2 VAR=VALUE ...]): a Qt Test executable run offscreen as
# one CTest test, with ENVIRONMENT added to the offscreen platform. ALSO_AS registers the same
# executable once more as test NAME2, with ENVIRONMENT2 instead (the windows at another screen
# scale). Only defined when the window programs are built.
function(suite_qttest name)
  cmake_parse_arguments(ARG "" "ALSO_AS" "SOURCES;LIBS;PROGRAMS;ENVIRONMENT;ENVIRONMENT2" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  suite_test_programs(${name} ${ARG_PROGRAMS})
  set(environment QT_QPA_PLATFORM=offscreen ${ARG_ENVIRONMENT})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 120)
  if(ARG_ALSO_AS)
    set(environment QT_QPA_PLATFORM=offscreen ${ARG_ENVIRONMENT2})
    add_test(NAME ${ARG_ALSO_AS} COMMAND ${name})
    set_tests_properties(${ARG_ALSO_AS} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 120)
  endif()
endfunction()
