# cmake -D EXE=<test executable> -D OUT=<file> -P TestSuites.cmake
#
# Runs after a test executable is linked: lists its GoogleTest suites and
# writes them to OUT as `set(TOLVAN_SUITES ...)`. The executable's ctest
# file (written by tolvan_module) turns each suite into one ctest entry, so
# ctest spreads a large executable over its workers instead of waiting for it
# as a whole. Per suite, not per case: thousands of tiny cases would pay one
# process start each.

execute_process(
  COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE _listing
  ERROR_VARIABLE _errors
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "listing the tests of ${EXE} failed (${_result}):\n${_errors}")
endif()

# Suites start in the first column and end with a dot ("Suite." or
# "Prefix/Suite/0." for parameterised ones, then perhaps "  # TypeParam = ...");
# their cases are indented. Matched in the whole text: parameter values may
# hold characters that a CMake list would split or group on.
string(REGEX MATCHALL "(^|\n)[A-Za-z0-9_/]+\\." _heads "${_listing}")
set(_suites)
foreach(_head IN LISTS _heads)
  string(STRIP "${_head}" _head)
  string(REGEX REPLACE "\\.$" "" _suite "${_head}")
  list(APPEND _suites "${_suite}")
endforeach()
list(REMOVE_DUPLICATES _suites)

set(_content "set(TOLVAN_SUITES \"${_suites}\")\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" _old)
  if(_old STREQUAL _content)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${_content}")
