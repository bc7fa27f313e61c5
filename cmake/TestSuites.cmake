# cmake -D EXE=<test executable> -D OUT=<file> -P TestSuites.cmake
#
# Runs after a test executable is linked: lists its GoogleTest suites and
# writes them to OUT as `set(TOLVAN_SUITES ...)`, a list of groups of
# suites joined by ":" (a GoogleTest filter's separator). The executable's
# ctest file (written by tolvan_test_executable) turns each group into one
# ctest entry, so ctest spreads a large executable over its workers instead
# of waiting for it as a whole. Neither per case nor per suite alone: every
# entry pays a process start under the sanitizers (0.05 to 0.8 CPU-s for a
# module's tests, by the module libraries it loads; about 1 for the whole
# app), more than many small suites cost to run. Suites join their neighbours
# in listing order until a group holds TOLVAN_TESTS_PER_ENTRY cases (120
# unless the executable says, see tolvan_test_executable) or
# TOLVAN_SUITES_PER_ENTRY suites (0: any number); a suite as large as that is
# an entry of its own.
# Each case of a suite named in TOLVAN_SLOW_SUITES ("Suite=seconds,...", a
# case of it as long as a whole entry or longer) is an entry of its own,
# "Suite.Case".
#
# TOLVAN_SUITE_TENTHS, beside TOLVAN_SUITES, is each group's estimated run
# time in tenths of a second: its cases times TOLVAN_CASE_SECONDS (0.1
# unless the executable says), or a slow suite's seconds a case. A fresh
# build folder (CI's clone) has no measured times, and ctest would run the
# entries in the order they were declared, the whole-app ones last: the
# estimate lets it start the longest first (the executable's ctest file).

if(NOT DEFINED TOLVAN_TESTS_PER_ENTRY)
  set(TOLVAN_TESTS_PER_ENTRY 120)
endif()
if(NOT DEFINED TOLVAN_SUITES_PER_ENTRY)
  set(TOLVAN_SUITES_PER_ENTRY 0)
endif()
if(NOT DEFINED TOLVAN_CASE_SECONDS)
  set(TOLVAN_CASE_SECONDS 0.1)
endif()
set(_slow_suites)
if(DEFINED TOLVAN_SLOW_SUITES)
  string(REPLACE "," ";" _slow_pairs "${TOLVAN_SLOW_SUITES}")
  foreach(_pair IN LISTS _slow_pairs)
    string(REGEX MATCH "^([^=]+)=([0-9]+)$" _ok "${_pair}")
    if(NOT _ok)
      message(FATAL_ERROR "TOLVAN_SLOW_SUITES: \"${_pair}\" is not Suite=<whole seconds>")
    endif()
    list(APPEND _slow_suites "${CMAKE_MATCH_1}")
    set(_slow_seconds_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  endforeach()
endif()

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
# hold characters that a CMake list would split or group on (a case counts
# by its name alone).
string(REGEX MATCHALL "(^|\n)[A-Za-z0-9_/]+\\.|\n  [A-Za-z0-9_/]+" _lines "${_listing}")
set(_suites)
set(_suite "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^\n  ")
    if(NOT _suite STREQUAL "")
      math(EXPR _count_${_suite_index} "${_count_${_suite_index}} + 1")
      string(STRIP "${_line}" _case)
      list(APPEND _cases_${_suite_index} "${_case}")
    endif()
    continue()
  endif()
  string(STRIP "${_line}" _head)
  string(REGEX REPLACE "\\.$" "" _suite "${_head}")
  list(FIND _suites "${_suite}" _suite_index)
  if(_suite_index EQUAL -1)
    list(LENGTH _suites _suite_index)
    list(APPEND _suites "${_suite}")
    set(_count_${_suite_index} 0)
  endif()
endforeach()

set(_groups)
set(_seconds)
set(_group "")
set(_group_tests 0)
set(_group_suites 0)
set(_index 0)
macro(_tolvan_close_group)
  if(NOT _group STREQUAL "")
    list(APPEND _groups "${_group}")
    math(EXPR _group_tenths "${_group_tests} * ${_case_tenths}")
    list(APPEND _seconds "${_group_tenths}")
    set(_group "")
    set(_group_tests 0)
    set(_group_suites 0)
  endif()
endmacro()
# Tenths of a second: CMake's arithmetic is whole numbers.
if(NOT TOLVAN_CASE_SECONDS MATCHES "^([0-9]+)([.]([0-9]))?[0-9]*$")
  message(FATAL_ERROR "TOLVAN_CASE_SECONDS: \"${TOLVAN_CASE_SECONDS}\" is not a number of seconds")
endif()
set(_case_tenths "${CMAKE_MATCH_1}0")
if(NOT "${CMAKE_MATCH_3}" STREQUAL "")
  math(EXPR _case_tenths "${CMAKE_MATCH_1} * 10 + ${CMAKE_MATCH_3}")
endif()
foreach(_suite IN LISTS _suites)
  set(_n ${_count_${_index}})
  set(_suite_cases ${_cases_${_index}})
  math(EXPR _index "${_index} + 1")
  list(FIND _slow_suites "${_suite}" _slow_index)
  if(NOT _slow_index EQUAL -1)
    _tolvan_close_group()
    foreach(_case IN LISTS _suite_cases)
      list(APPEND _groups "${_suite}.${_case}")
      list(APPEND _seconds "${_slow_seconds_${_suite}}0")
    endforeach()
    continue()
  endif()
  if(NOT _group STREQUAL "")
    math(EXPR _with "${_group_tests} + ${_n}")
    if(_with GREATER TOLVAN_TESTS_PER_ENTRY OR
       (TOLVAN_SUITES_PER_ENTRY GREATER 0 AND _group_suites GREATER_EQUAL TOLVAN_SUITES_PER_ENTRY))
      _tolvan_close_group()
    endif()
  endif()
  if(_group STREQUAL "")
    set(_group "${_suite}")
  else()
    string(APPEND _group ":${_suite}")
  endif()
  math(EXPR _group_tests "${_group_tests} + ${_n}")
  math(EXPR _group_suites "${_group_suites} + 1")
endforeach()
_tolvan_close_group()
set(_suites "${_groups}")

set(_content "set(TOLVAN_SUITES \"${_suites}\")\nset(TOLVAN_SUITE_TENTHS \"${_seconds}\")\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" _old)
  if(_old STREQUAL _content)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${_content}")
