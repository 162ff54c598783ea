# Shared compile settings and the two helpers every folder uses.

add_library(vesko_options INTERFACE)
target_compile_options(vesko_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  # Rules must replay bit for bit on every machine: no fused multiply-add.
  -ffp-contract=off)
target_include_directories(vesko_options INTERFACE ${CMAKE_SOURCE_DIR})
# Line tables are what sanitizer reports and crash backtraces read; full debug information multiplies the
# build folders' size and the link time, so it is asked for when a debugger session needs it.
option(VESKO_FULL_DEBUG_INFO "Emit full debug information (-g) instead of line tables (-g1)" OFF)
if(NOT VESKO_FULL_DEBUG_INFO)
  foreach(config DEBUG RELWITHDEBINFO)
    foreach(lang C CXX)
      string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_${config} "${CMAKE_${lang}_FLAGS_${config}}")
      set(CMAKE_${lang}_FLAGS_${config} "${CMAKE_${lang}_FLAGS_${config}}")
    endforeach()
  endforeach()
endif()
if(VESKO_WERROR)
  target_compile_options(vesko_options INTERFACE -Werror)
endif()
if(VESKO_SANITIZE)
  target_compile_options(vesko_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(vesko_options INTERFACE -fsanitize=address,undefined)
endif()

# vesko_library(<name> [DEPS targets...]): one static library made of the *.cpp files of the calling folder.
function(vesko_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_link_libraries(${name} PUBLIC vesko_options ${ARG_DEPS})
endfunction()

# vesko_component_library(<library>): keeps the library's ENG_COMPONENT_LIBRARY table in every program that
# links it, so scene and template files can name all of its component types.
function(vesko_component_library name)
  target_link_options(${name} INTERFACE "LINKER:--undefined=${name}_component_types")
endfunction()

# vesko_test(<name> [SOURCES files...] [DEPS targets...] [LABELS labels...]): a GoogleTest program.
# Without SOURCES it takes every *.cpp of the calling folder.
function(vesko_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    return() # a test folder whose first test is still being written
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vesko_options GTest::gtest_main GTest::gmock ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE VESKO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Sound tests open a real mixer; the dummy driver lets them run without a sound card, however ctest is run.
  set(properties ENVIRONMENT "VESKO_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  # Window tests share one X display: run side by side, their windows take each other's focus and pointer
  # (a lost focus releases every press), so they take turns.
  if("window" IN_LIST ARG_LABELS)
    list(APPEND properties RESOURCE_LOCK x_display)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
