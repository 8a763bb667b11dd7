# cmake -DBUILD_DIR=DIR -DTARGET=NAME -DEXPECT=builds|missing-header -DHEADER=PATH -P ExpectBuild.cmake
#
# Builds one target of the tree's build and checks the outcome: that it builds, or that it
# fails because the compiler cannot find HEADER, and for no other reason.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${CMAKE_COMMAND}" --build "${BUILD_DIR}"
          --target "${TARGET}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

if(EXPECT STREQUAL "builds")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TARGET} does not build:\n${output}")
  endif()
elseif(EXPECT STREQUAL "missing-header")
  if(status EQUAL 0)
    message(FATAL_ERROR "${TARGET} builds, although it does not link the library of ${HEADER}")
  endif()
  # g++ says "No such file or directory", clang "file not found".
  string(REGEX MATCH "${HEADER}'?: No such file|'${HEADER}' file not found" reason "${output}")
  if(NOT reason)
    message(FATAL_ERROR "${TARGET} fails, but not for want of ${HEADER}:\n${output}")
  endif()
else()
  message(FATAL_ERROR "EXPECT is builds or missing-header, not \"${EXPECT}\"")
endif()
