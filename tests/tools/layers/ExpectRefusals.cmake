# Runs a check of the tree (its layers, its global lookups) on a tree planted with what it must refuse: the check
# must fail, name each planted fault with its reason, and leave the allowed places alone. The tree's expected.txt
# lists the lines the report must hold ("refused: <line>") and the places it must not name ("allowed: <file>:").
#
#   cmake -DVESKO_ROOT=<tree> -DVESKO_LAYER_CHECK=<CheckLayers.cmake> [-DVESKO_LAYERS_FILE=<file>] -P ExpectRefusals.cmake

set(layers_option "")
if(DEFINED VESKO_LAYERS_FILE)
  set(layers_option "-DVESKO_LAYERS_FILE=${VESKO_LAYERS_FILE}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DVESKO_ROOT=${VESKO_ROOT} ${layers_option} -P ${VESKO_LAYER_CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed a tree planted with what it must refuse")
endif()

if(NOT EXISTS "${VESKO_ROOT}/expected.txt")
  message(FATAL_ERROR "${VESKO_ROOT}/expected.txt does not exist: the planted tree names no refusals")
endif()
file(STRINGS "${VESKO_ROOT}/expected.txt" cases)
set(refusals 0)
foreach(case IN LISTS cases)
  if(case MATCHES "^refused: (.+)$")
    math(EXPR refusals "${refusals} + 1")
    string(FIND "${output}" "${CMAKE_MATCH_1}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "The check did not report: ${CMAKE_MATCH_1}")
    endif()
  elseif(case MATCHES "^allowed: (.+)$")
    string(FIND "${output}" "${CMAKE_MATCH_1}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "The check refused what the tree allows: ${CMAKE_MATCH_1}")
    endif()
  elseif(NOT case MATCHES "^(#.*)?$")
    message(FATAL_ERROR "${VESKO_ROOT}/expected.txt: '${case}' is neither 'refused: ...' nor 'allowed: ...'")
  endif()
endforeach()
if(refusals EQUAL 0)
  message(FATAL_ERROR "${VESKO_ROOT}/expected.txt names no refusal")
endif()
