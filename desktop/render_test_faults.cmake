# cmake -DGROFF=groff -DLOWDOWN=lowdown -DSOURCE_DIR=... -DWORK=FOLDER -P render_test_faults.cmake
# The manual page test must catch what it is there for: each case below is a small page with one
# fault, made into a manual page as the build makes them, and the test must fail on it naming the
# fault; the clean page must pass.
set(clean_page "# `tool`: a small tool

Adds figures.

## Usage

    tool FILE

It reads FILE, a list of figures. It exits with one of these statuses.

| exit status | meaning |
|---|---|
| 0 | added |

## See also

[`other`](other.md)(1), and the guide on [adding figures by hand](guide.md#by-hand).
")
# Each case: the text of the clean page it replaces, what it puts there, and the fault the test
# must name.
set(cases clean list link picture path script)
set(clean_name "clean page")
set(list_name "list run into its paragraph")
set(list_from "It exits with one of these statuses.")
set(list_to "It exits with:\n- 0: added")
set(list_fault "a list glued to the paragraph before it")
set(link_name "link words without a target")
set(link_from "a list of figures.")
set(link_to "a list of figures ([why](guide.md#why)).")
set(link_fault "link words without their target")
set(picture_name "sentence leading to a dropped picture")
set(picture_from "It reads FILE, a list of figures.")
set(picture_to "It looks like this:\n\n![The tool](tool.png)\n\nIt reads FILE.")
set(picture_fault "a sentence that leads to nothing")
set(path_name "source path")
set(path_from "a list of figures.")
set(path_to "a list of figures (see `card_engine/engine.cpp`).")
set(path_fault "a developer's path")
set(script_name "build script")
set(script_from "It reads FILE,")
set(script_to "`./run.sh tool` reads FILE,")
set(script_fault "a developer's path")

file(MAKE_DIRECTORY "${WORK}")
set(failures "")
foreach(key ${cases})
  set(name "${${key}_name}")
  set(page "${clean_page}")
  if(DEFINED ${key}_from)
    string(REPLACE "\\n" "\n" to "${${key}_to}")
    string(REPLACE "${${key}_from}" "${to}" page "${page}")
  endif()
  file(WRITE "${WORK}/${key}.in.md" "${page}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DIN=${WORK}/${key}.in.md -DOUT=${WORK}/${key}.md
                          -P ${SOURCE_DIR}/cmake/man_page.cmake COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${LOWDOWN} -s -Tman --nroff-nolinks -M title=tool -M section=1
                          -o ${WORK}/${key}.1 ${WORK}/${key}.md COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DPAGE=${WORK}/${key}.1 -DMARKDOWN=${WORK}/${key}.md
                          -P ${SOURCE_DIR}/desktop/render_test.cmake
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  set(fault "${${key}_fault}")
  if(fault STREQUAL "")
    if(NOT status EQUAL 0)
      string(APPEND failures "${name}: the clean page failed: ${said}\n")
    endif()
  elseif(status EQUAL 0)
    string(APPEND failures "${name}: passed, but should fail with \"${fault}\"\n")
  elseif(NOT said MATCHES "${fault}")
    string(APPEND failures "${name}: failed, but not with \"${fault}\": ${said}\n")
  endif()
endforeach()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "The manual page test misjudged:\n${failures}")
endif()
