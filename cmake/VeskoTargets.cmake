# Shared compile settings and the two helpers every folder uses.

# The checkout's root, also when a small project of the tests includes this file.
get_filename_component(VESKO_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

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
# Every target takes the thread library the same way (on some systems it is a compile flag), not only those above
# the engine's core, so that one set of precompiled headers is valid for all of them.
find_package(Threads REQUIRED)
target_link_libraries(vesko_options INTERFACE Threads::Threads)
if(VESKO_SANITIZE)
  # The game's code runs under both sanitizers at -O1, which keeps every sanitizer check while cutting its size by
  # a third and running it faster. A target marks what else it is with VESKO_SANITIZED_AS:
  # - "test": test code, under the address sanitizer only and unoptimised. The undefined-behaviour checks on its
  #   assertion macros doubled the compile time of every test unit and guard nothing of the game's; -O0 checks
  #   every access the test code makes and compiles it in 30% less time, and the time its programs run is spent
  #   in the game's code.
  # - "headers": the header-alone units, which are only parsed: no sanitizer, no optimisation.
  set(kind "$<TARGET_PROPERTY:VESKO_SANITIZED_AS>")
  set(game_code "$<STREQUAL:${kind},>")
  target_compile_options(vesko_options INTERFACE
    $<IF:${game_code},-O1,-O0>
    $<${game_code}:-fsanitize=address$<COMMA>undefined> $<$<STREQUAL:${kind},test>:-fsanitize=address>
    -fno-omit-frame-pointer $<${game_code}:-fno-sanitize-recover=undefined>)
  target_link_options(vesko_options INTERFACE -fsanitize=address,undefined)
endif()

# The shipped programs are optimised across files at link time: the turn asks many small questions of other
# files' and libraries' types, which only then inline. Each file's own options travel with its code, and the link
# repeats the one the rules' replay rests on, so no multiply-add is fused there either. Set before the precompiled
# headers, which are made with the options of the units that use them.
option(VESKO_LINK_TIME_OPTIMIZATION "Optimise across files and libraries when the programs link (the release trees)" OFF)
if(VESKO_LINK_TIME_OPTIMIZATION)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT supported OUTPUT reason LANGUAGES C CXX)
  if(NOT supported)
    message(FATAL_ERROR "VESKO_LINK_TIME_OPTIMIZATION: the compiler cannot optimise at link time: ${reason}")
  endif()
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  target_link_options(vesko_options INTERFACE -ffp-contract=off)
endif()

# Most of the parse of a translation unit is the standard library's headers, the same in every one; they are
# precompiled once per tree and every library and test program reuses them. Only the standard headers go in, so
# the set changes with the compiler alone and says nothing about the layers. g++ only: the fuzz tree's clang
# compares each command line with the precompiled one more strictly than the shared set allows.
# g++ 12 drops the standard headers' own diagnostic pragmas inside a precompiled header, so a unit may meet one
# of their known false warnings (the string copy's array bounds); such a unit sets SKIP_PRECOMPILE_HEADERS. The
# dev tree parses each library header alone as well (VESKO_INCLUDE_CHECK), so a header that forgets an
# include it needs still fails somewhere.
set(VESKO_STD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstring> <functional> <map> <memory>
  <optional> <set> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>)

option(VESKO_PRECOMPILED_HEADERS "Precompile the common standard headers once per tree (g++)" ON)
if(VESKO_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # ccache caches the precompiled set and the units that use it once it may ignore the time macros and the
  # definitions a precompiled header hides; neither changes what the game's code compiles to.
  if(CCACHE_PROGRAM)
    set(vesko_ccache_launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${vesko_ccache_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${vesko_ccache_launcher})
  endif()
  add_library(vesko_std_headers STATIC ${CMAKE_CURRENT_LIST_DIR}/StdHeaders.cpp)
  target_link_libraries(vesko_std_headers PUBLIC vesko_options)
  target_precompile_headers(vesko_std_headers PRIVATE ${VESKO_STD_HEADERS})
endif()

# vesko_use_std_headers(<target>): the target parses the precompiled standard headers instead of their text.
function(vesko_use_std_headers name)
  vesko_use_precompiled(${name} vesko_std_headers)
endfunction()

# vesko_precompile_uncached(<target>): a set holding the tree's own headers is compiled without ccache. The
# compiler cache takes two checkouts' commands as one (their paths are relative to its base folder), but the set
# records where each header lay: a set made in another checkout would include that checkout's headers beside
# this one's, which `#pragma once` cannot tell apart. The units using the set are still cached, by its contents.
function(vesko_precompile_uncached name)
  set_target_properties(${name} PROPERTIES C_COMPILER_LAUNCHER "" CXX_COMPILER_LAUNCHER "")
endfunction()

# vesko_precompiled_set(<name> [HEADERS headers...] [DEPS targets...]): a further precompiled set, the standard
# headers plus the given ones of a layer, made with the command line of a target linking DEPS. Only targets of that
# layer or above may use it (vesko_use_precompiled).
function(vesko_precompiled_set name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  if(NOT TARGET vesko_std_headers)
    return()
  endif()
  add_library(${name} STATIC ${VESKO_ROOT}/cmake/StdHeaders.cpp)
  target_link_libraries(${name} PUBLIC vesko_options ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${VESKO_STD_HEADERS} ${ARG_HEADERS})
  vesko_precompile_uncached(${name})
  set_property(GLOBAL APPEND PROPERTY VESKO_PRECOMPILED_SETS ${name})
  set_property(GLOBAL PROPERTY VESKO_PRECOMPILED_SET_${name} "${ARG_HEADERS}|${ARG_DEPS}")
endfunction()

# Test units spend more of their parse in GoogleTest and GoogleMock than in anything else, and build with the test
# programs' own optimisation: each precompiled set has a twin for them with both frameworks in it, which
# vesko_use_precompiled gives a test program in place of the set it names. Made once GoogleTest has been found.
function(vesko_precompiled_test_sets)
  if(NOT TARGET vesko_std_headers)
    return()
  endif()
  set(frameworks <gtest/gtest.h> <gmock/gmock.h>)
  add_library(vesko_std_headers_for_tests STATIC ${VESKO_ROOT}/cmake/StdHeaders.cpp)
  target_link_libraries(vesko_std_headers_for_tests PUBLIC vesko_options GTest::gmock)
  target_compile_options(vesko_std_headers_for_tests PRIVATE ${VESKO_TEST_COMPILE_OPTIONS})
  set_target_properties(vesko_std_headers_for_tests PROPERTIES VESKO_SANITIZED_AS test)
  target_precompile_headers(vesko_std_headers_for_tests PRIVATE ${VESKO_STD_HEADERS} ${frameworks})
  get_property(sets GLOBAL PROPERTY VESKO_PRECOMPILED_SETS)
  foreach(set IN LISTS sets)
    get_property(recorded GLOBAL PROPERTY VESKO_PRECOMPILED_SET_${set})
    string(FIND "${recorded}" "|" split)
    string(SUBSTRING "${recorded}" 0 ${split} headers)
    math(EXPR after "${split} + 1")
    string(SUBSTRING "${recorded}" ${after} -1 deps)
    add_library(${set}_for_tests STATIC ${VESKO_ROOT}/cmake/StdHeaders.cpp)
    target_link_libraries(${set}_for_tests PUBLIC vesko_options ${deps} GTest::gmock)
    target_compile_options(${set}_for_tests PRIVATE ${VESKO_TEST_COMPILE_OPTIONS})
    set_target_properties(${set}_for_tests PROPERTIES VESKO_SANITIZED_AS test)
    target_precompile_headers(${set}_for_tests PRIVATE ${VESKO_STD_HEADERS} ${headers} ${frameworks})
    vesko_precompile_uncached(${set}_for_tests)
  endforeach()
endfunction()

# vesko_use_precompiled(<target> <set>): the target parses that precompiled set instead of its headers' text.
function(vesko_use_precompiled name set)
  if(TARGET ${name})
    get_target_property(is_test ${name} VESKO_TEST_PROGRAM)
    if(is_test AND TARGET ${set}_for_tests)
      set(set ${set}_for_tests)
    endif()
  endif()
  if(TARGET ${name} AND TARGET ${set})
    set_target_properties(${name} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${set})
    add_dependencies(${name} ${set})
  endif()
endfunction()

# The game's libraries are static, so a shipped program is one file. The test trees link them as shared objects
# instead: every test and bench program holding its own copy of every library it uses (with the sanitizers'
# per-check data) made a tree several times the size of its code, and each relink copied it all again. Every
# target then compiles position-independent code for a shared object, so one set of precompiled headers serves
# the libraries and the programs alike, and the optimizer may still inline within a library (no symbol of ours
# is meant to be replaced from outside). The build tree's programs find the libraries through their run path.
option(VESKO_SHARED_LIBRARIES "Build the game's libraries as shared objects (the test trees)" OFF)
if(VESKO_SHARED_LIBRARIES)
  set(VESKO_LIBRARY_TYPE SHARED)
  target_compile_options(vesko_options INTERFACE -fPIC -fno-semantic-interposition)
else()
  set(VESKO_LIBRARY_TYPE STATIC)
endif()

# A tree built once and thrown away (CI's) spends most of its time parsing the same headers again in every unit of
# a library; compiled a batch at a time, each library costs about half. A changed file then recompiles its whole
# batch, so the trees developers edit in keep them off. 0 is off.
set(VESKO_UNITY_LIBRARIES_BATCH 0 CACHE STRING "Compile each library's files in batches of this many (0: one by one)")
file(STRINGS ${VESKO_ROOT}/cmake/unity-apart.txt VESKO_UNITY_APART REGEX "^[^#]")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VESKO_ROOT}/cmake/unity-apart.txt)

# vesko_unity_batches(<target> <batch size> <sources...>): the target compiles its files that many at a time, each
# file listed in cmake/unity-apart.txt alone. A batch size of 0 leaves the target as it is.
function(vesko_unity_batches name size)
  if(NOT size)
    return()
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  # g++ warns when a type of an included file holds one of a file-local type, which is a fault in a header; in a
  # batch the included files are the units themselves, whose types are local to them as in their own build.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  foreach(source IN LISTS ARGN)
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${absolute})
    if(relative IN_LIST VESKO_UNITY_APART)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# vesko_library(<name> [RECURSE] [FOLDERS folders...] [DEPS targets...]): one library of the game made of the
# *.cpp files of the calling folder, with RECURSE of its subfolders too (a library split into folders by what
# its files are), or with FOLDERS of those subfolders only. Static, or shared with VESKO_SHARED_LIBRARIES.
function(vesko_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "FOLDERS;DEPS" ${ARGN})
  set(glob GLOB)
  if(ARG_RECURSE)
    set(glob GLOB_RECURSE)
  endif()
  set(roots ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_FOLDERS)
    list(TRANSFORM ARG_FOLDERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE roots)
  endif()
  set(sources "")
  set(headers "")
  foreach(root IN LISTS roots)
    file(${glob} more_sources CONFIGURE_DEPENDS ${root}/*.cpp)
    file(${glob} more_headers CONFIGURE_DEPENDS ${root}/*.h)
    list(APPEND sources ${more_sources})
    list(APPEND headers ${more_headers})
  endforeach()
  add_library(${name} ${VESKO_LIBRARY_TYPE} ${sources} ${headers})
  target_link_libraries(${name} PUBLIC vesko_options ${ARG_DEPS})
  vesko_unity_batches(${name} ${VESKO_UNITY_LIBRARIES_BATCH} ${sources})
  if(VESKO_UNITY_LIBRARIES_BATCH)
    # g++ judges a few warnings on the code it has inlined, and a batch inlines across its files, so they warn
    # there of paths that cannot happen (a handle checked in one file, used through an inlined call of another).
    # In a batch they are printed but do not fail the build; a tree of one file a unit fails on them as ever.
    set(inlined null-dereference uninitialized maybe-uninitialized nonnull array-bounds stringop-overflow
      stringop-overread stringop-truncation restrict
      dangling-pointer use-after-free free-nonheap-object)
    list(TRANSFORM inlined PREPEND -Wno-error=)
    target_compile_options(${name} PRIVATE "$<$<CXX_COMPILER_ID:GNU>:${inlined}>")
  endif()
  vesko_use_std_headers(${name})
  vesko_check_includes(${name} ${headers})
endfunction()

# The precompiled headers hide an include a header forgets. With VESKO_INCLUDE_CHECK every header of a library is
# parsed alone, in a unit of its own without them: a header that does not stand on its own fails there. The units
# are only parsed (-fsyntax-only): what they would compile to is the header's code again, already compiled in the
# library, and a missing include is a parse error. All of them form the one target vesko_include_check, made by
# vesko_include_check_target once every library is known (cmake/include-check).
option(VESKO_INCLUDE_CHECK "Parse every library header alone, without precompiled headers" OFF)
function(vesko_check_includes name)
  if(NOT VESKO_INCLUDE_CHECK OR NOT ARGN)
    return()
  endif()
  foreach(header IN LISTS ARGN)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER "${relative}" unit_name)
    set(unit ${CMAKE_BINARY_DIR}/include_check/${unit_name}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${relative}\"\n")
    set_property(GLOBAL APPEND PROPERTY VESKO_INCLUDE_CHECK_UNITS ${unit})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VESKO_INCLUDE_CHECK_LIBRARIES ${name})
endfunction()

function(vesko_include_check_target)
  get_property(units GLOBAL PROPERTY VESKO_INCLUDE_CHECK_UNITS)
  if(NOT VESKO_INCLUDE_CHECK OR NOT units)
    return()
  endif()
  get_property(libraries GLOBAL PROPERTY VESKO_INCLUDE_CHECK_LIBRARIES)
  add_library(vesko_include_check OBJECT ${units})
  set_target_properties(vesko_include_check PROPERTIES VESKO_SANITIZED_AS headers
    # g++ writes no object when it only parses; the launcher leaves an empty one, so the build tool sees the unit
    # done until a header it read changes (the dependency file is still written).
    CXX_COMPILER_LAUNCHER ${VESKO_ROOT}/cmake/syntax-only)
  target_compile_options(vesko_include_check PRIVATE -fsyntax-only)
  # The libraries' own folders and definitions too, as their units see their headers.
  foreach(library IN LISTS libraries)
    target_link_libraries(vesko_include_check PRIVATE ${library})
    target_compile_definitions(vesko_include_check PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
  endforeach()
endfunction()

# vesko_component_library(<library>): keeps the library's ENG_COMPONENT_LIBRARY table in every program that
# links it, so scene and template files can name all of its component types. A static library's table is kept
# by naming it to the linker. A shared one's runs when the library loads, and a linker that drops the shared
# libraries no object refers to (--as-needed, the compiler's default here) would leave its types unknown to a
# program that only loads scenes naming them: the library is linked as needed whatever the program calls.
function(vesko_component_library name)
  target_link_options(${name} INTERFACE "LINKER:--undefined=${name}_component_types")
  if(VESKO_SHARED_LIBRARIES)
    # One option a library, the file between the linker state's push and pop: a program's options are
    # deduplicated, which would fold the same switches of two libraries into one.
    target_link_options(${name} INTERFACE "LINKER:--push-state,--no-as-needed,$<TARGET_FILE:${name}>,--pop-state")
  endif()
endfunction()

# Where the test and bench programs read their fixtures: one small library holds the path, so the units that
# use it (through tests/support/SourceDir.h) compile the same in every checkout.
add_library(vesko_test_source_dir STATIC EXCLUDE_FROM_ALL ${VESKO_ROOT}/tests/support/SourceDir.cpp)
target_link_libraries(vesko_test_source_dir PRIVATE vesko_options)
target_compile_definitions(vesko_test_source_dir PRIVATE VESKO_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")

# Test code runs once per build and mostly waits on the game's libraries: compiled at -O1 it builds about a
# quarter faster and runs as fast. The sanitizer tree is at -O1 throughout already.
if(NOT VESKO_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(VESKO_TEST_COMPILE_OPTIONS -O1)
endif()
set(VESKO_TEST_PROGRAM_LIMIT 900 CACHE STRING "Seconds a test program may run before it is stopped")

# vesko_test(<name> [SOURCES files...] [SUBDIRS folders...] [DEPS targets...] [LABELS labels...] [SHARDS n
# [SHARE_APART filters...]]): a GoogleTest program. Without SOURCES it takes every *.cpp of the calling folder and
# of the SUBDIRS named.

# Test sources are two thirds of a clean build's compile time, most of it spent again in every file on the same
# templates (GoogleTest's, the rigs'); compiled a batch at a time they cost about half. A changed test file then
# recompiles its batch, so a tree for editing tests may want it off.
option(VESKO_UNITY_TESTS "Compile each test program's files in batches (VESKO_UNITY_TESTS_BATCH of them)" OFF)
set(VESKO_UNITY_TESTS_BATCH 8 CACHE STRING "How many test files a batch compiles with VESKO_UNITY_TESTS")
# Window programs are a few large files sharing the window rigs' steps, each file a long compile of its own: in
# batches they cost about a third, but a changed file recompiles its whole batch, which a developer waits for,
# so only a tree built once (CI's) batches them.
option(VESKO_UNITY_WINDOW_TESTS "Compile the window test programs' files in batches too, with VESKO_UNITY_TESTS" OFF)

function(vesko_test name)
  cmake_parse_arguments(ARG "NO_UNITY" "SHARDS" "SOURCES;SUBDIRS;DEPS;LABELS;SHARE_APART" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(dir IN LISTS ARG_SUBDIRS)
      file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
      list(APPEND ARG_SOURCES ${more})
    endforeach()
  endif()
  if(NOT ARG_SOURCES)
    return() # a test folder whose first test is still being written
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vesko_options GTest::gtest_main GTest::gmock ${ARG_DEPS})
  target_compile_options(${name} PRIVATE ${VESKO_TEST_COMPILE_OPTIONS})
  set_target_properties(${name} PROPERTIES VESKO_TEST_PROGRAM ON VESKO_SANITIZED_AS test)
  if(VESKO_UNITY_TESTS AND NOT ARG_NO_UNITY AND (VESKO_UNITY_WINDOW_TESTS OR NOT "window" IN_LIST ARG_LABELS))
    vesko_unity_batches(${name} ${VESKO_UNITY_TESTS_BATCH} ${ARG_SOURCES})
  endif()
  vesko_use_std_headers(${name})
  target_link_libraries(${name} PRIVATE vesko_test_source_dir)
  # Each program runs whole, as one process, so state one case leaves behind fails here as it would for anyone
  # who starts the program by hand. Window programs get an X display of their own and so run side by side.
  set(launcher ${CMAKE_SOURCE_DIR}/scripts/run-test-program --limit ${VESKO_TEST_PROGRAM_LIMIT})
  if("window" IN_LIST ARG_LABELS)
    list(APPEND launcher --own-display)
  endif()
  # Sound tests open a real mixer; the dummy driver lets them run without a sound card, however ctest is run.
  set(environment "VESKO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  math(EXPR timeout "${VESKO_TEST_PROGRAM_LIMIT} + 60")
  set(properties ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy" TIMEOUT ${timeout})
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  # A long program is cut into shares that run in processes of their own, each still a run of many cases.
  if(NOT ARG_SHARDS)
    add_test(NAME ${name} COMMAND ${launcher} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" ${properties})
    return()
  endif()
  # GoogleTest deals the cases out in turn, so two long ones can land in one share and set the length of the whole
  # run: each group of SHARE_APART (GoogleTest filters, ':' between patterns) is a share of its own, and the
  # SHARDS shares deal out the cases no group names.
  # Shares of one program run side by side and write pictures of the same names: each works in a folder of its own.
  list(LENGTH ARG_SHARE_APART apart)
  math(EXPR total "${ARG_SHARDS} + ${apart}")
  set(number 0)
  set(rest_filter "")
  foreach(group IN LISTS ARG_SHARE_APART)
    math(EXPR number "${number} + 1")
    set(share ${name}_${number}_of_${total})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${share})
    add_test(NAME ${share} COMMAND ${launcher} $<TARGET_FILE:${name}> WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${share})
    set_tests_properties(${share} PROPERTIES ENVIRONMENT "${environment};GTEST_FILTER=${group}" ${properties})
    string(APPEND rest_filter ":${group}")
  endforeach()
  if(rest_filter)
    string(SUBSTRING "${rest_filter}" 1 -1 rest_filter)
    set(rest_filter ";GTEST_FILTER=-${rest_filter}")
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    math(EXPR number "${number} + 1")
    set(share ${name}_${number}_of_${total})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${share})
    add_test(NAME ${share} COMMAND ${launcher} $<TARGET_FILE:${name}> WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${share})
    set_tests_properties(${share} PROPERTIES ENVIRONMENT
      "${environment}${rest_filter};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}" ${properties})
  endforeach()
endfunction()
