# Runs a Qt Test program of a cross build under its emulator (wine) as one CTest test:
#   cmake -DEMULATOR=... -DPROGRAM=... -DOUTPUT=... [-DARGUMENTS=a;b] [-DWINDOWED=ON] -P run_qttest.cmake
# Wine passes no environment variable whose name starts with QT_ to a Windows program, so the
# platform comes on the command line; and Qt Test's standard output is lost when wine's is
# redirected, as CTest's is, so the results go to a file that is printed here.
file(REMOVE "${OUTPUT}")
set(platform "")
if(WINDOWED)
  set(platform -platform offscreen)
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${platform} ${ARGUMENTS} -o "${OUTPUT},txt"
                RESULT_VARIABLE status)
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" results)
  message("${results}")
else()
  message("No results were written to ${OUTPUT}.")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}.")
endif()
