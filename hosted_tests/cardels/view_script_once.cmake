# `cardelhost view` of a scene script (examples/cardels_editing.lua): in an
# empty folder it writes the asked file and nothing else, and the picture is
# the one the script's own host.viewportImage gives of the same view.
#   cmake -DCARDELHOST=... -DPLUGINS=... -DSCRIPT=... -DVIEW=... -DSIZE=WxH -DPICTURE=... -DWORK=... -P view_script_once.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/view ${WORK}/run)
execute_process(
  COMMAND ${CARDELHOST} --plugins ${PLUGINS} view ${SCRIPT} ${WORK}/view --viewport ${VIEW} --size ${SIZE} -o asked.png
  WORKING_DIRECTORY ${WORK}/view RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cardelhost view failed (${rc}): ${err}")
endif()
file(GLOB written RELATIVE ${WORK}/view ${WORK}/view/*)
if(NOT written STREQUAL "asked.png")
  message(FATAL_ERROR "cardelhost view wrote \"${written}\" where only asked.png was asked for")
endif()
execute_process(
  COMMAND ${CARDELHOST} --plugins ${PLUGINS} run ${SCRIPT} ${WORK}/run
  WORKING_DIRECTORY ${WORK}/run RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cardelhost run failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/view/asked.png ${WORK}/run/${PICTURE} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "cardelhost view and host.viewportImage of ${SCRIPT} gave different pictures")
endif()
