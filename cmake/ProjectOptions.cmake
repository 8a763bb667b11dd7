# Settings every target of the project shares: warnings, and the sanitizers when asked for.
add_library(tovel_options INTERFACE)
target_compile_options(tovel_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(tovel_options INTERFACE "${PROJECT_SOURCE_DIR}")

if(TOVEL_SANITIZE)
  set(TOVEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
                            -fno-sanitize-recover=undefined)
  target_compile_options(tovel_options INTERFACE ${TOVEL_SANITIZER_FLAGS})
  target_link_options(tovel_options INTERFACE ${TOVEL_SANITIZER_FLAGS})
endif()

# tovel_library(NAME SOURCES... [LINK libs...]): one static library per folder.
function(tovel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC tovel_options ${ARG_LINK})
endfunction()

# tovel_test(NAME SOURCES... [LINK libs...]): one GoogleTest binary, its tests known to CTest.
function(tovel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tovel_options ${ARG_LINK} GTest::gtest GTest::gmock
                                        GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
