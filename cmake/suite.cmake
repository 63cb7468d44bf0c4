include(GoogleTest)

# On Windows every executable of the suite, its programs, tests and helpers alike, carries the
# application manifest that makes UTF-8 its code page: 8-bit text, file names and command lines then
# keep letters outside the system's code page, as they do on Linux. Resource 1 of type 24 is the
# manifest the loader reads when the process starts.
if(WIN32)
  enable_language(RC)
  set(suite_manifest_rc "${CMAKE_BINARY_DIR}/windows_program_manifest.rc")
  set(suite_manifest "${CMAKE_CURRENT_LIST_DIR}/windows_program.manifest")
  file(CONFIGURE OUTPUT "${suite_manifest_rc}" CONTENT "1 24 \"@suite_manifest@\"\n" @ONLY)
  set_source_files_properties("${suite_manifest_rc}" PROPERTIES OBJECT_DEPENDS "${suite_manifest}")
endif()

# suite_windows_manifest(TARGET): TARGET's manifest on Windows; nothing elsewhere.
function(suite_windows_manifest target)
  if(WIN32)
    target_sources(${target} PRIVATE "${suite_manifest_rc}")
  endif()
endfunction()

# suite_system_sources(VARIABLE NAME... [ELSEWHERE SUFFIX]): the one source of each seam NAME that
# this system takes, NAME_win.cpp on Windows and NAME_posix.cpp elsewhere (NAME_SUFFIX.cpp with
# ELSEWHERE, as NAME_qt.cpp where Qt stands in for a Windows call), into VARIABLE.
function(suite_system_sources variable)
  cmake_parse_arguments(ARG "" "ELSEWHERE" "" ${ARGN})
  if(WIN32)
    set(suffix win)
  elseif(ARG_ELSEWHERE)
    set(suffix ${ARG_ELSEWHERE})
  else()
    set(suffix posix)
  endif()
  set(sources "")
  foreach(seam ${ARG_UNPARSED_ARGUMENTS})
    list(APPEND sources ${seam}_${suffix}.cpp)
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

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
  suite_windows_manifest(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  suite_test_programs(${name} ${ARG_PROGRAMS})
  # Listing the cases starts the program; under wine (a cross build's tests) that can take
  # longer than the default five seconds. Parameterised cases are named by their suites' name
  # generators, so a CTest name carries no printed parameter after the case's own name.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# suite_qttest(NAME [GUILESS] SOURCES ... LIBS ... [PROGRAMS ...]): a Qt Test executable run
# offscreen as one CTest test. GUILESS says that it shows no window (its main is
# QTEST_GUILESS_MAIN), so that it takes no platform argument under the emulator.
function(suite_qttest name)
  cmake_parse_arguments(ARG "GUILESS" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  suite_windows_manifest(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  suite_test_programs(${name} ${ARG_PROGRAMS})
  if(ARG_GUILESS)
    set_target_properties(${name} PROPERTIES SUITE_QTTEST_WINDOWED OFF)
  else()
    set_target_properties(${name} PROPERTIES SUITE_QTTEST_WINDOWED ON)
  endif()
  suite_add_qttest(${name} ${name})
endfunction()

# suite_add_qttest(TEST_NAME TARGET [ARGUMENT...]): runs the Qt Test executable TARGET offscreen,
# under the emulator in a cross build (see run_qttest.cmake for why through a script).
function(suite_add_qttest test_name target)
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME ${test_name} COMMAND ${CMAKE_COMMAND}
      "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" "-DPROGRAM=$<TARGET_FILE:${target}>"
      "-DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/${test_name}.results.txt" "-DARGUMENTS=${ARGN}"
      "-DWINDOWED=$<TARGET_PROPERTY:${target},SUITE_QTTEST_WINDOWED>"
      -P ${PROJECT_SOURCE_DIR}/cmake/run_qttest.cmake)
  else()
    add_test(NAME ${test_name} COMMAND ${target} ${ARGN})
  endif()
  set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
