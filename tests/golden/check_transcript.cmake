# Runs PROGRAM with INPUT on standard input and compares what it writes with
# the expected transcript EXPECTED, byte for byte. Duplicate-filing messages
# print record addresses, which differ from run to run: every "0x" followed by
# hexadecimal digits is compared as the one word "0xADDR". The links start with
# the address of the viewer page, which depends on where the program was
# built: the expected transcripts write it as VIEWER_PAGE, and the address
# VIEWER_BASE, exactly as the program must print it, is compared as that word.
#
# Optional: EXPECTED_STATUS (default 0) and EXPECTED_STDERR (a file; when
# absent, standard error must be empty).
#   cmake -DPROGRAM=... -DINPUT=case.in -DEXPECTED=case.out -DVIEWER_BASE=file:///... \
#         -P check_transcript.cmake
foreach(var PROGRAM INPUT EXPECTED VIEWER_BASE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
if(NOT DEFINED EXPECTED_STATUS)
  set(EXPECTED_STATUS 0)
endif()

execute_process(
  COMMAND "${PROGRAM}"
  INPUT_FILE "${INPUT}"
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE actual_stderr
  RESULT_VARIABLE status)

string(REPLACE "${VIEWER_BASE}?" "VIEWER_PAGE?" actual "${actual}")
string(REGEX REPLACE "0x[0-9a-f]+" "0xADDR" actual "${actual}")
file(READ "${EXPECTED}" expected)

set(failed FALSE)
if(NOT status STREQUAL EXPECTED_STATUS)
  message(SEND_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}")
  set(failed TRUE)
endif()
if(NOT actual STREQUAL expected)
  get_filename_component(name "${EXPECTED}" NAME)
  set(actual_file "${CMAKE_CURRENT_BINARY_DIR}/${name}.actual")
  file(WRITE "${actual_file}" "${actual}")
  execute_process(COMMAND diff -u "${EXPECTED}" "${actual_file}")
  message(SEND_ERROR "standard output differs from ${EXPECTED} (written to ${actual_file})")
  set(failed TRUE)
endif()
if(DEFINED EXPECTED_STDERR)
  file(READ "${EXPECTED_STDERR}" expected_stderr)
else()
  set(expected_stderr "")
endif()
if(NOT actual_stderr STREQUAL expected_stderr)
  message(SEND_ERROR "standard error was:\n${actual_stderr}\nexpected:\n${expected_stderr}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "transcript check failed for ${INPUT}")
endif()
