# Checks the suite's layers in the sources under SOURCE_DIR, and fails naming every include that
# breaks them:
#   - a folder's code includes only its own folder and the folders below it (the table below);
#     a test (in a tests/ folder) may include test_support/ as well;
#   - the engines, the seams and the helpers, and the computations the windows share without Qt,
#     include no Qt, neither themselves nor through a header of the suite they include;
#   - every folder with code (.h, .hpp, .cpp, .cc or .cxx files) has its layer declared below: a new
#     folder is never left unchecked.
# Includes are followed in both forms: "quoted" and <angle-bracketed> with a folder of the suite
# (<window_kit/launcher.h>); any Qt header counts as Qt, however it is named (<QString>,
# <QtCore/QString>, <qstring.h>).
#   cmake -DSOURCE_DIR=DIR -P cmake/layering.cmake
# (run as the test layering_test; cmake/tests/layering_check_test.cmake proves that it catches
# what it should).

# A folder's layer: layer_FOLDER, the folders its code may include besides its own, from the bottom
# up. Declaring it is what makes a folder known; the table in docs/development.md says the same.
set(layer_platform "")
set(layer_command_line "")
set(layer_results platform command_line)
set(layer_u2d platform command_line)
set(layer_runbat platform command_line)
set(layer_card_engine platform command_line)
set(layer_card_plan platform command_line results)
set(layer_fitness_scorer platform command_line)
set(layer_fitness_scores platform command_line results)
set(layer_window_kit platform command_line results)
set(layer_test_support platform command_line results window_kit)
set(layer_card_frontend platform command_line results window_kit card_plan)
set(layer_fitness_frontend platform command_line results window_kit fitness_scores)
set(layer_countdown platform command_line results window_kit)
# tools/, bench/ and fuzz/ stand above everything and may include any folder.
set(top_folders tools bench fuzz)
# What is not the suite's code: what builds leave in the source tree.
set(outside_folders build dist)

# What includes no Qt: whole folders, and single files (without their extension) of the folders
# whose windows use Qt.
set(qt_free_folders platform command_line results u2d runbat card_engine card_plan fitness_scorer fitness_scores)
set(qt_free_files countdown/countdown countdown/settings countdown/tick_schedule countdown/alert_schedule
                  window_kit/working_folder)

cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=DIR -P layering.cmake")
endif()
set(faults "")

get_cmake_property(variables VARIABLES)
set(layered_folders "")
foreach(variable ${variables})
  if(variable MATCHES "^layer_(.+)$")
    list(APPEND layered_folders "${CMAKE_MATCH_1}")
  endif()
endforeach()

# code_in(FOLDER VARIABLE): the C++ files under FOLDER, sorted, as paths from SOURCE_DIR.
function(code_in folder variable)
  set(patterns "")
  foreach(suffix h hpp cpp cc cxx)
    list(APPEND patterns "${SOURCE_DIR}/${folder}/*.${suffix}")
  endforeach()
  file(GLOB_RECURSE code RELATIVE "${SOURCE_DIR}" ${patterns})
  list(SORT code)
  set(${variable} "${code}" PARENT_SCOPE)
endfunction()

# Every folder with code is declared, or the layers say nothing of it.
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
list(SORT folders)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}" OR folder MATCHES "^\\." OR folder IN_LIST outside_folders
     OR folder IN_LIST layered_folders OR folder IN_LIST top_folders)
    continue()
  endif()
  code_in("${folder}" code)
  if(code)
    list(GET code 0 first)
    list(APPEND faults "${folder}/ holds code (${first}) but has no layer: declare layer_${folder} in cmake/layering.cmake")
  endif()
endforeach()

# includes_of(FILE VARIABLE): the suite's headers FILE includes, as paths from SOURCE_DIR ("quoted"
# includes: a name with a folder is from the top, one without is beside FILE; <angle-bracketed>
# ones: those whose first folder is one of the suite's).
function(includes_of file variable)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  get_filename_component(dir "${file}" DIRECTORY)
  set(found "")
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>/]+)/([^>]+)>")
      if(CMAKE_MATCH_1 IN_LIST layered_folders OR CMAKE_MATCH_1 IN_LIST top_folders)
        list(APPEND found "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
      endif()
      continue()
    elseif(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "/" AND EXISTS "${SOURCE_DIR}/${name}")
      list(APPEND found "${name}")
    elseif(EXISTS "${SOURCE_DIR}/${dir}/${name}")
      list(APPEND found "${dir}/${name}")
    elseif(name MATCHES "/")
      # Not in the tree (a generated header): its folder still counts.
      list(APPEND found "${name}")
    endif()
  endforeach()
  set(${variable} "${found}" PARENT_SCOPE)
endfunction()

# qt_include_of(FILE VARIABLE): the first Qt header FILE includes, itself or through the suite's
# headers it includes, as "<QHeader>" or "<QHeader> through a/b.h"; empty when none. Qt's headers
# are <QClass>, <QtModule/...> and the lower-case <qclass.h> behind them.
function(qt_include_of file variable)
  set(queue "${file}")
  set(seen "")
  set(via "")
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT EXISTS "${SOURCE_DIR}/${current}")
      continue()
    endif()
    list(APPEND seen "${current}")
    file(STRINGS "${SOURCE_DIR}/${current}" qt_lines REGEX "^[ \t]*#[ \t]*include[ \t]*<(Q|q[^/>]*\\.h>)")
    if(qt_lines)
      list(GET qt_lines 0 first)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*(<[^>]+>).*" "\\1" header "${first}")
      if(current STREQUAL file)
        set(${variable} "${header}" PARENT_SCOPE)
      else()
        set(${variable} "${header} through ${current}" PARENT_SCOPE)
      endif()
      return()
    endif()
    includes_of("${current}" more)
    list(APPEND queue ${more})
  endwhile()
  set(${variable} "" PARENT_SCOPE)
endfunction()

foreach(folder ${layered_folders})
  code_in("${folder}" sources)
  foreach(source ${sources})
    # The folders this file may include.
    set(allowed ${folder} ${layer_${folder}})
    if(source MATCHES "/tests/")
      list(APPEND allowed test_support)
    endif()
    includes_of("${source}" included)
    foreach(header ${included})
      string(REGEX REPLACE "/.*" "" header_folder "${header}")
      if(header_folder IN_LIST layered_folders OR header_folder IN_LIST top_folders)
        if(NOT header_folder IN_LIST allowed)
          string(REPLACE ";" "/, " allowed_text "${allowed}")
          list(APPEND faults "${source} includes ${header}: ${folder}/ includes only ${allowed_text}/")
        endif()
      endif()
    endforeach()

    string(REGEX REPLACE "\\.[a-z]+$" "" stem "${source}")
    if(folder IN_LIST qt_free_folders OR stem IN_LIST qt_free_files)
      qt_include_of("${source}" qt)
      if(qt)
        list(APPEND faults "${source} includes Qt (${qt}), but ${folder}/ holds code without Qt")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n" text "${faults}")
  message("${text}")
  message(FATAL_ERROR "${count} faults in the layers.")
endif()
