# Checks that the game's code finds the engine and the shared settings through a global lookup only where the
# lookup file still allows it: a new lookup would hide what a system needs from the code that makes it.
#
#   cmake -DVESKO_ROOT=<tree> [-DVESKO_LOOKUPS_FILE=<file>] -P tools/layers/CheckGlobalLookups.cmake
#
# The lookup file defaults to <tree>/cmake/global-lookups.txt. Every refusal is printed as
# "<file>: <n> <lookup>, <m> allowed"; the script fails when there is any.

cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED VESKO_ROOT)
  message(FATAL_ERROR "Give the tree to check: -DVESKO_ROOT=<folder>")
endif()
get_filename_component(VESKO_ROOT "${VESKO_ROOT}" ABSOLUTE)
if(NOT DEFINED VESKO_LOOKUPS_FILE)
  set(VESKO_LOOKUPS_FILE "${VESKO_ROOT}/cmake/global-lookups.txt")
endif()
if(NOT EXISTS "${VESKO_LOOKUPS_FILE}")
  message(FATAL_ERROR "${VESKO_LOOKUPS_FILE} does not exist")
endif()

set(lookups "Engine::TryCurrent()" "App::sharedSettings()")
file(STRINGS "${VESKO_LOOKUPS_FILE}" entries)
foreach(entry IN LISTS entries)
  if(entry MATCHES "^(#.*)?$")
    continue()
  endif()
  if(NOT entry MATCHES "^([^:]+): ([0-9]+) ([0-9]+)$")
    message(FATAL_ERROR "${VESKO_LOOKUPS_FILE}: '${entry}' is not '<file>: <engine lookups> <settings lookups>'")
  endif()
  string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" key)
  set(allowed_0_${key} ${CMAKE_MATCH_2})
  set(allowed_1_${key} ${CMAKE_MATCH_3})
endforeach()

set(patterns "")
foreach(extension h hpp cpp cc inl)
  list(APPEND patterns "${VESKO_ROOT}/game/*.${extension}")
endforeach()
file(GLOB_RECURSE files RELATIVE "${VESKO_ROOT}" ${patterns})
list(SORT files)

set(refused "")
foreach(file IN LISTS files)
  file(READ "${VESKO_ROOT}/${file}" text)
  string(MAKE_C_IDENTIFIER "${file}" key)
  set(index 0)
  foreach(lookup IN LISTS lookups)
    string(REPLACE "${lookup}" "" unmarked "${text}")
    # Counted by how much shorter the text is without them.
    string(LENGTH "${text}" whole)
    string(LENGTH "${unmarked}" rest)
    string(LENGTH "${lookup}" each)
    math(EXPR found "(${whole} - ${rest}) / ${each}")
    set(allowed 0)
    if(DEFINED allowed_${index}_${key})
      set(allowed ${allowed_${index}_${key}})
    endif()
    if(found GREATER allowed)
      string(APPEND refused "${file}: ${found} ${lookup}, ${allowed} allowed\n")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
endforeach()

if(NOT refused STREQUAL "")
  message("${refused}")
  message(FATAL_ERROR "A system is handed the engine or the settings where it is made; ${VESKO_LOOKUPS_FILE} lists "
                      "the lookups that remain")
endif()
list(LENGTH files count)
message(STATUS "${count} files of the game find the engine and the settings only where ${VESKO_LOOKUPS_FILE} allows")
