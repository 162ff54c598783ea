# Builds the fixture project with the checkout's build helpers and the check on, and expects:
# - its library to build: the precompiled standard headers hide the include Convoy.h forgets;
# - the check to fail on that header's unit, and on that one only (Depot.h includes what it names);
# - the compiler's message to name what is missing.
file(REMOVE_RECURSE ${WORK})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${what}_status "${status}" PARENT_SCOPE)
  set(${what}_output "${output}" PARENT_SCOPE)
endfunction()

run(configure ${CMAKE_COMMAND} -G Ninja -S ${FIXTURE} -B ${WORK} -DVESKO_CHECKOUT=${VESKO_CHECKOUT}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKO_INCLUDE_CHECK=ON -DVESKO_PRECOMPILED_HEADERS=ON)
if(NOT configure_status EQUAL 0)
  message(FATAL_ERROR "The fixture project did not configure:\n${configure_output}")
endif()

run(library ${CMAKE_COMMAND} --build ${WORK} --target depot -j 2)
if(NOT library_status EQUAL 0)
  message(FATAL_ERROR "The fixture's library did not build with precompiled headers:\n${library_output}")
endif()

run(check ${CMAKE_COMMAND} --build ${WORK} --target vesko_include_check -j 2 -- -k 0)
if(check_status EQUAL 0)
  message(FATAL_ERROR "The check passed depot/Convoy.h, which names std::vector without including <vector>:\n"
                      "${check_output}")
endif()
string(REGEX MATCHALL "FAILED: [^\n]*" failed "${check_output}")
list(LENGTH failed failures)
if(NOT failures EQUAL 1 OR NOT failed MATCHES "depot_Convoy_h")
  message(FATAL_ERROR "The check should fail on depot/Convoy.h alone, but failed on:\n${failed}\n${check_output}")
endif()
if(NOT check_output MATCHES "depot/Convoy.h:[0-9]+:[0-9]+: error: [^ ]*vector[^ ]* in namespace [^ ]*std[^ ]* does not name")
  message(FATAL_ERROR "The check's failure does not name the missing std::vector in depot/Convoy.h:\n${check_output}")
endif()
message(STATUS "The check refused depot/Convoy.h and passed depot/Depot.h")
