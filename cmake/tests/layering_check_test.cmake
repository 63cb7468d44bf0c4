# Proves that cmake/layering.cmake finds what breaks the layers and lets the rest pass: each case
# writes a small tree of sources into WORK_DIR/NAME, runs the check on it and compares.
#   cmake -DCHECK=cmake/layering.cmake -DWORK_DIR=DIR -P layering_check_test.cmake
# A case: NAME|FILE=LINE|...|what the check must say, or nothing when the tree is sound. In the
# lines ' stands for a double quote.
set(cases
  "engine_includes_qt|card_engine/report.cpp=#include <QString>|card_engine/report.cpp includes Qt (<QString>)"
  "computation_includes_qt_through_a_header|countdown/countdown.cpp=#include 'window_kit/geometry.h'|window_kit/geometry.h=#include <QRect>|countdown/countdown.cpp includes Qt (<QRect> through window_kit/geometry.h)"
  "helper_includes_qt_through_a_header_beside_it|runbat/batch_line.cpp=#include 'quoting.h'|runbat/quoting.h=#include <QtCore/QString>|runbat/batch_line.cpp includes Qt (<QtCore/QString> through runbat/quoting.h)"
  "seam_includes_a_higher_folder|platform/run_lock.h=#include 'window_kit/launcher.h'|platform/run_lock.h includes window_kit/launcher.h: platform/ includes only platform/"
  "front_end_includes_the_other_front_end|card_frontend/form1.cpp=#include 'fitness_frontend/files.h'|card_frontend/form1.cpp includes fitness_frontend/files.h"
  "engine_includes_a_tool|u2d/main.cpp=#include 'tools/picture_generator/picture.h'|u2d/main.cpp includes tools/picture_generator/picture.h"
  "engine_includes_test_helpers_outside_its_tests|card_engine/engine.cpp=#include 'test_support/files.h'|card_engine/engine.cpp includes test_support/files.h"
  "tests_include_their_folder_and_test_helpers|card_engine/tests/engine_test.cpp=#include 'card_engine/engine.h'|card_engine/engine.h=#include 'platform/console_streams.h'|fitness_scorer/tests/scoring_test.cpp=#include 'test_support/files.h'|"
  "windows_include_qt_and_lower_folders|card_frontend/form1.cpp=#include <QWidget>|window_kit/geometry.h=#include <QRect>|countdown/form1.cpp=#include 'window_kit/geometry.h'|"
  "a_folder_with_code_and_no_layer|reports/report.cpp=#include 'platform/plain_file.h'|reports/ holds code (reports/report.cpp) but has no layer"
  "a_folder_with_only_a_header_and_no_layer|shared/deep/names.h=#pragma once|shared/ holds code (shared/deep/names.h) but has no layer"
  "folders_without_code_and_what_builds_leave|docs/page.md=text|examples/two_cards.txt=2|build/test/moc_form1.cpp=#include <QWidget>|"
  "the_plan_reader_includes_qt|card_plan/plan_report.cpp=#include <QString>|card_plan/plan_report.cpp includes Qt (<QString>)"
  "the_plan_reader_includes_the_window_kit|card_plan/plan_export.cpp=#include 'window_kit/kept_bytes.h'|card_plan/plan_export.cpp includes window_kit/kept_bytes.h: card_plan/ includes only card_plan/, platform/, command_line/"
  "seam_includes_a_higher_folder_in_angle_brackets|platform/run_lock.h=#include <window_kit/launcher.h>|platform/run_lock.h includes window_kit/launcher.h: platform/ includes only platform/"
  "computation_includes_qt_through_an_angle_bracketed_header|countdown/settings.cpp=#include <window_kit/geometry.h>|window_kit/geometry.h=#include <QRect>|countdown/settings.cpp includes Qt (<QRect> through window_kit/geometry.h)"
  "helper_includes_a_lower_case_qt_header|runbat/batch_line.cpp=#include <qstring.h>|runbat/batch_line.cpp includes Qt (<qstring.h>)"
  "engine_includes_a_qt_module_header|card_engine/engine.cpp=#include <QtCore/qglobal.h>|card_engine/engine.cpp includes Qt (<QtCore/qglobal.h>)"
  "a_folder_of_cc_files_with_no_layer|reports/report.cc=#include <string>|reports/ holds code (reports/report.cc) but has no layer"
  "an_engine_cxx_file_includes_a_window_header|card_engine/engine.cxx=#include 'window_kit/launcher.h'|card_engine/engine.cxx includes window_kit/launcher.h"
  "a_qt_free_header_hpp_includes_qt|platform/paths.hpp=#include <QString>|platform/paths.hpp includes Qt (<QString>)"
  "system_and_library_headers_in_angle_brackets|platform/files.cpp=#include <sys/stat.h>|card_engine/engine.cpp=#include <string>|card_engine/tests/engine_test.cpp=#include <gtest/gtest.h>|runbat/quoting.h=#include 'quoting_rules.h'|runbat/quoting_rules.h=#include <cstdio>|"
  "the_plan_reader_and_its_window|card_plan/plan_report.cpp=#include 'platform/plain_file.h'|card_plan/tests/plan_report_test.cpp=#include 'test_support/files.h'|card_frontend/plan_window.cpp=#include 'card_plan/plan_report.h'|"
)

cmake_minimum_required(VERSION 3.25)
if(NOT CHECK OR NOT WORK_DIR)
  message(FATAL_ERROR "usage: cmake -DCHECK=layering.cmake -DWORK_DIR=DIR -P layering_check_test.cmake")
endif()
set(failures 0)
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(POP_FRONT parts name)
  list(POP_BACK parts expected)
  set(tree "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${tree}")
  foreach(part ${parts})
    string(REGEX REPLACE "=.*" "" path "${part}")
    string(REGEX REPLACE "^[^=]*=" "" line "${part}")
    string(REPLACE "'" "\"" line "${line}")
    file(APPEND "${tree}/${path}" "${line}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      message("${name}: the check failed a sound tree:\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(FIND "${output}" "${expected}" at)
    if(status EQUAL 0 OR at EQUAL -1)
      message("${name}: the check should have said\n  ${expected}\nbut said (status ${status}):\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} cases failed.")
endif()
