# `cardelhost render` of a scene script that renders by itself when run
# (examples/forest.lua): in an empty folder it writes the asked file and
# nothing else, and the picture is the one `cardelhost run` of the same
# script gives at that size.
#   cmake -DCARDELHOST=... -DPLUGINS=... -DSCRIPT=... -DASSETS=... -DWORK=... -P render_script_once.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/render ${WORK}/run)
execute_process(
  COMMAND ${CARDELHOST} --plugins ${PLUGINS} render ${SCRIPT} ${ASSETS} --camera Camera01 --size 160x90 -o asked.png
  WORKING_DIRECTORY ${WORK}/render RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cardelhost render failed (${rc}): ${err}")
endif()
file(GLOB written RELATIVE ${WORK}/render ${WORK}/render/*)
if(NOT written STREQUAL "asked.png")
  message(FATAL_ERROR "cardelhost render wrote \"${written}\" where only asked.png was asked for")
endif()
execute_process(
  COMMAND ${CARDELHOST} --plugins ${PLUGINS} run ${SCRIPT} ${WORK}/run/run.png ${ASSETS} 160 90
  WORKING_DIRECTORY ${WORK}/run RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cardelhost run failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/render/asked.png ${WORK}/run/run.png RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "cardelhost render and cardelhost run of ${SCRIPT} gave different pictures")
endif()
