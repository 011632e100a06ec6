# Runs one reproducer in a folder of its own and judges how it ended.
#   cmake -DNAME= -DWORK= -DSTATUS= -DEXPECT= [-DSHELL_LIMITS=] -DCOMMAND=<;-list> -P run_case.cmake
# It must exit with STATUS, print what EXPECT matches, and show no sign of
# a crash or a sanitizer report. SHELL_LIMITS (such as "ulimit -v 5000000")
# runs it under those limits.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(SHELL_LIMITS)
  list(JOIN COMMAND "\" \"" quoted)
  set(run sh -c "${SHELL_LIMITS} && exec \"${quoted}\"")
else()
  set(run ${COMMAND})
endif()
execute_process(COMMAND ${run} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT 600)
set(report "${NAME}: exit status ${status}, output:\n${out}")
if(NOT "${status}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "expected exit status ${STATUS}\n${report}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "expected output matching \"${EXPECT}\"\n${report}")
endif()
foreach(sign "Sanitizer" "runtime error:" "terminate called" "Aborted" "Segmentation fault" "core dumped"
             "assertion failed")
  string(FIND "${out}" "${sign}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the output shows \"${sign}\"\n${report}")
  endif()
endforeach()
