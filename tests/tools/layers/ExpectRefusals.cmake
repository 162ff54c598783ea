# Runs the layer check on a tree with planted includes across its layers: the check must fail, name each
# planted include with its reason, and leave the allowed ones alone.

execute_process(COMMAND ${CMAKE_COMMAND} -DVESKO_ROOT=${VESKO_ROOT} -P ${VESKO_LAYER_CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(result EQUAL 0)
  message(FATAL_ERROR "The layer check passed a tree whose includes break its layers")
endif()

set(expected
  "eng/core/Event.h:4: includes game/world/Zone.h of game/world, but eng/core does not build on it"
  "game/world/Zone.cpp:4: includes game/map/ZoneLook.h of game/map, but game/world does not build on it"
  "game/map/ZoneLook.cpp:4: includes game/services/CloudSync.h of game/services, but game/map does not build on it"
  "game/Loose.h: lies in no layer"
  "4 files or includes break the layers")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The layer check did not report: ${line}")
  endif()
endforeach()
foreach(allowed "game/map/ZoneLook.h:" "game/world/Zone.h:" "game/services/CloudSync.h:" "game/world/Zone.cpp:1:")
  string(FIND "${output}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The layer check refused an include its layers allow: ${allowed}")
  endif()
endforeach()
