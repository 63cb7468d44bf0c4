include(GoogleTest)

# suite_gtest(NAME SOURCES ... LIBS ...): a GoogleTest executable whose cases are registered
# with CTest one by one.
function(suite_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  # Listing the cases starts the program; under wine (a cross build's tests) that can take
  # longer than the default five seconds.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# suite_qttest(NAME SOURCES ... LIBS ...): a Qt Test executable run offscreen as one CTest test.
# Only defined when the window programs are built.
function(suite_qttest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  # A test without a window (QTEST_GUILESS_MAIN) takes no platform argument.
  set(windowed ON)
  foreach(source ${ARG_SOURCES})
    file(READ ${source} text)
    if(text MATCHES "QTEST_GUILESS_MAIN")
      set(windowed OFF)
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES SUITE_QTTEST_WINDOWED ${windowed})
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
