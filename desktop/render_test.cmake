# cmake -DGROFF=groff -DPAGE=NAME.1 -P render_test.cmake
# Renders a manual page as man does and fails on any warning of groff's.
# -k -K utf-8: the pages are UTF-8 (preconv), as man reads them.
execute_process(COMMAND ${GROFF} -k -K utf-8 -ww -t -man -Tutf8 -P-cbou ${PAGE}
  OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE} does not render cleanly (status ${status}):\n${warnings}")
endif()
if(NOT rendered MATCHES "NAME")
  message(FATAL_ERROR "${PAGE} rendered without its NAME section:\n${rendered}")
endif()
