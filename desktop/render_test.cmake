# cmake -DGROFF=groff -DPAGE=NAME.1 [-DMARKDOWN=NAME.md] -P render_test.cmake
# Renders a manual page as man does and fails on any warning of groff's, and on what reads broken
# in a terminal although groff is content: a list run into the paragraph before it, link words
# whose target the manual page drops ("(why)"), a sentence that ends in a colon with nothing after
# it (a dropped picture), and notes for developers (source paths, the build's own scripts and
# folders), which have no place in a user's manual. MARKDOWN is the text the page was made from
# by lowdown; the checks of the markup read it, the rest read what a terminal shows.
# -k -K utf-8: the pages are UTF-8 (preconv), as man reads them.
execute_process(COMMAND ${GROFF} -k -K utf-8 -ww -t -man -Tutf8 -P-cbou ${PAGE}
  OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE} does not render cleanly (status ${status}):\n${warnings}")
endif()
if(NOT rendered MATCHES "NAME")
  message(FATAL_ERROR "${PAGE} rendered without its NAME section:\n${rendered}")
endif()

set(faults "")

# --- What a terminal shows: nothing of the source tree or of the build ---
# A word that begins with one of the source folders and a slash, or a file only a source tree has.
set(source_folders "card_engine|card_frontend|fitness_scorer|fitness_frontend|countdown|window_kit|platform|command_line|test_support|tools|examples|bench|fuzz|cmake|scripts|desktop|build|dist")
string(REGEX MATCHALL "(^|[^A-Za-z0-9_./-])(${source_folders})/[^ \n]*" found "${rendered}")
string(REGEX MATCHALL "[A-Za-z0-9_./-]*(\\./run\\.sh|\\./test\\.sh|\\.cpp|\\.cmake|CMakeLists\\.txt)" found_files "${rendered}")
foreach(word ${found} ${found_files})
  string(STRIP "${word}" word)
  string(APPEND faults "a developer's path: \"${word}\"\n")
endforeach()
# Link words that only pointed somewhere, left alone in their parentheses.
string(REGEX MATCHALL "\\((why|how|here|see|more|details|manual|page|fuzzing|benchmarks|tests|sources)\\)" found "${rendered}")
foreach(words ${found})
  string(APPEND faults "link words without their target: \"${words}\"\n")
endforeach()

# --- The markup the page was made from ---
if(DEFINED MARKDOWN)
  file(READ "${MARKDOWN}" text)
  # A link that fills its parentheses alone reads as a stray word once its target is gone; a
  # program's name is the one exception, as the reader can open that program's page.
  string(REGEX MATCHALL "\\(\\[[^]]*\\]\\([^)]*\\)\\)" found "${text}")
  foreach(link ${found})
    if(NOT link MATCHES "^\\(\\[`[a-z0-9_]+`\\]\\([a-z0-9_]+\\.md\\)\\)$")
      string(REPLACE "\n" " " link "${link}")
      string(APPEND faults "link words without their target: ${link}\n")
    endif()
  endforeach()
  set(previous "")
  set(last_text "")  # the last line that is not blank, and whether a blank line came after it
  set(blank_after_text FALSE)
  # Line by line through the text itself: a CMake list would split lines at their semicolons and
  # join them at brackets.
  string(APPEND text "\n")
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    string(SUBSTRING "${text}" 0 ${end} line)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${text}" ${next} -1 text)
    set(is_list_item FALSE)
    if(line MATCHES "^(- |\\* |[0-9]+\\. )")
      set(is_list_item TRUE)
    endif()
    # Markdown needs a blank line between a paragraph and a list, or the list is the paragraph's.
    if(is_list_item AND NOT previous STREQUAL "" AND NOT previous MATCHES "^(- |\\* |[0-9]+\\. |  )")
      string(APPEND faults "a list glued to the paragraph before it: \"${previous}\" / \"${line}\"\n")
    endif()
    # A paragraph that ends in a colon must lead to something: a list, a table (made a list), or
    # an example (indented).
    if(NOT line STREQUAL "")
      if(blank_after_text AND last_text MATCHES ":$" AND NOT last_text MATCHES "^    "
         AND NOT is_list_item AND NOT line MATCHES "^    ")
        string(APPEND faults "a sentence that leads to nothing: \"${last_text}\"\n")
      endif()
      set(last_text "${line}")
      set(blank_after_text FALSE)
    elseif(NOT last_text STREQUAL "")
      set(blank_after_text TRUE)
    endif()
    set(previous "${line}")
  endwhile()
  if(last_text MATCHES ":$")
    string(APPEND faults "a sentence that leads to nothing: \"${last_text}\"\n")
  endif()
endif()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "${PAGE} does not read as a user's manual:\n${faults}")
endif()
