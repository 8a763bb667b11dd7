# Settings every target of the project shares: warnings, and the sanitizers and the fuzzer's
# coverage when asked for.
add_library(tovel_options INTERFACE)
target_compile_options(tovel_options INTERFACE -Wall -Wextra -Wpedantic)
if(TOVEL_WERROR)
  target_compile_options(tovel_options INTERFACE -Werror)
endif()

if(TOVEL_SANITIZE)
  set(TOVEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
                            -fno-sanitize-recover=undefined)
  target_compile_options(tovel_options INTERFACE ${TOVEL_SANITIZER_FLAGS})
  target_link_options(tovel_options INTERFACE ${TOVEL_SANITIZER_FLAGS})
endif()

if(TOVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TOVEL_FUZZ needs clang's libFuzzer; configure with the fuzz preset")
  endif()
  # Every library is instrumented for coverage, so the fuzzer steers through the code under
  # test, not just the target's own lines.
  target_compile_options(tovel_options INTERFACE -fsanitize=fuzzer-no-link)
  # The programs such a build runs on the way (the asset generator) carry the coverage hooks
  # too, so they link the runtime that defines them.
  target_link_options(tovel_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# tovel_include_root(TARGET [HEADERS header...]): gives TARGET an include root of its own,
# ${CMAKE_BINARY_DIR}/include/TARGET, that holds the target's folder under the folder's path in
# the tree (or, with HEADERS, only those headers of it), and makes it the target's public
# include directory. A source then reaches "platform/foundation/Date.h" only through a target
# it links, so an include of a layer it does not depend on fails to build.
function(tovel_include_root target)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  # A header dropped from the list since the last configure must not stay reachable.
  file(REMOVE_RECURSE "${root}")
  if(ARG_HEADERS)
    file(MAKE_DIRECTORY "${root}/${folder}")
    foreach(header IN LISTS ARG_HEADERS)
      file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${root}/${folder}/${header}"
           SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# tovel_library(NAME SOURCES... [LINK libs...] [PRIVATE_LINK libs...] [HEADERS header...]):
# one static library per folder (or per HEADERS of a folder that holds more than one), its
# include root its own (see tovel_include_root).
function(tovel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK;PRIVATE_LINK;HEADERS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC tovel_options ${ARG_LINK})
  if(ARG_PRIVATE_LINK)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LINK})
  endif()
  tovel_include_root(${name} HEADERS ${ARG_HEADERS})
endfunction()

# The tests' and the benchmarks' own headers ("tests/ui/DrawnViewTest.h",
# "bench/support/RatioReporter.h"): each of tests/ and bench/ as one include root, which their
# targets add beside the libraries they link.
function(tovel_tree_root target folder)
  set(root "${CMAKE_BINARY_DIR}/include/tree-${folder}")
  if(NOT EXISTS "${root}/${folder}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PRIVATE "${root}")
endfunction()

# tovel_test(NAME SOURCES... [LINK libs...]): one GoogleTest binary, its tests known to CTest.
function(tovel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tovel_options ${ARG_LINK} GTest::gtest GTest::gmock
                                        GTest::gtest_main)
  tovel_tree_root(${name} tests)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
