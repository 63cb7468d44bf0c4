# The suite's programs, each declared once in its own folder by suite_program(); the desktop
# install, the Windows deployment and installer, the tests that run every program and the scripts
# (through BUILD/programs.txt) all take the list from here.

# suite_program(NAME KIND [ICON] [ENTRY TITLE] SOURCES ... LIBS ...): the program NAME, built from
# SOURCES and linked with LIBS, installed with the others. KIND is console (an engine a person
# runs), window, or helper (u2d and runbat, which the batch files run and which stay off the PATH).
# ICON: its icon is desktop/NAME.svg (cmake/icons.cmake). ENTRY: it has a menu entry,
# desktop/NAME.desktop on Linux and a Start-menu shortcut named TITLE on Windows.
function(suite_program name kind)
  cmake_parse_arguments(ARG "ICON" "ENTRY" "SOURCES;LIBS" ${ARGN})
  if(NOT kind MATCHES "^(console|window|helper)$")
    message(FATAL_ERROR "suite_program(${name}): the kind is console, window or helper, not '${kind}'.")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  suite_windows_manifest(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(kind STREQUAL "window")
    # No console window of its own on Windows.
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
  if(ARG_ICON)
    suite_window_icon(${name})
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${SUITE_INSTALL_DIR})
  set_target_properties(${name} PROPERTIES SUITE_PROGRAM_KIND ${kind} SUITE_PROGRAM_ENTRY "${ARG_ENTRY}")
  set_property(GLOBAL APPEND PROPERTY SUITE_PROGRAMS ${name})
endfunction()

# suite_programs(VARIABLE [KIND...]): the programs declared so far, of the kinds given or all, in
# the order of their declarations.
function(suite_programs variable)
  get_property(all GLOBAL PROPERTY SUITE_PROGRAMS)
  set(chosen "")
  foreach(program ${all})
    get_target_property(kind ${program} SUITE_PROGRAM_KIND)
    if(NOT ARGN OR kind IN_LIST ARGN)
      list(APPEND chosen ${program})
    endif()
  endforeach()
  set(${variable} ${chosen} PARENT_SCOPE)
endfunction()

# suite_entry_programs(VARIABLE): the programs with a menu entry.
function(suite_entry_programs variable)
  get_property(all GLOBAL PROPERTY SUITE_PROGRAMS)
  set(chosen "")
  foreach(program ${all})
    get_target_property(entry ${program} SUITE_PROGRAM_ENTRY)
    if(entry)
      list(APPEND chosen ${program})
    endif()
  endforeach()
  set(${variable} ${chosen} PARENT_SCOPE)
endfunction()

# suite_test_every_program(TARGET): the test TARGET is built after every program and finds them
# through the compile definition SUITE_PROGRAMS, a list of {"NAME", "PATH"}. The programs are
# declared in folders added after the tests may be, so this happens once all are configured.
function(suite_test_every_program target)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL suite_test_every_program_now ${target})")
endfunction()
function(suite_test_every_program_now target)
  suite_programs(programs)
  set(program_list "")
  foreach(program ${programs})
    string(APPEND program_list "{\"${program}\", \"$<TARGET_FILE:${program}>\"},")
  endforeach()
  target_compile_definitions(${target} PRIVATE "SUITE_PROGRAMS=${program_list}")
  add_dependencies(${target} ${programs})
endfunction()

# suite_write_program_list(): BUILD/programs.txt, a line "NAME KIND" per program, for the scripts.
function(suite_write_program_list)
  suite_programs(programs)
  set(lines "")
  foreach(program ${programs})
    get_target_property(kind ${program} SUITE_PROGRAM_KIND)
    string(APPEND lines "${program} ${kind}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/programs.txt" CONTENT "${lines}")
endfunction()
