# The app executable: src/main.cpp linked with every module that exists
# (except the test fixtures and the libraries it loads on demand), with
# resources/ beside it.

# Built with the app, loaded by it when first needed, never linked: the web
# engine (platform/webview/webkit, loaded with the first page).
set(TOLVAN_ON_DEMAND_MODULES platform/webview/webkit)

set(_tolvan_app_libs)
set(_tolvan_on_demand_libs)
foreach(m IN LISTS TOLVAN_MODULE_ORDER)
  string(REPLACE "/" "_" _t "tolvan_${m}")
  if(NOT TARGET ${_t} OR m MATCHES "(^|/)testing$")
    continue()
  endif()
  if(m IN_LIST TOLVAN_ON_DEMAND_MODULES)
    list(APPEND _tolvan_on_demand_libs ${_t})
  else()
    list(APPEND _tolvan_app_libs ${_t})
  endif()
endforeach()

add_executable(Tolvan ${CMAKE_SOURCE_DIR}/src/main.cpp)
target_link_libraries(Tolvan PRIVATE ${_tolvan_app_libs})
if(_tolvan_on_demand_libs)
  add_dependencies(Tolvan ${_tolvan_on_demand_libs})
endif()
set_target_properties(Tolvan PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The release app lays the functions it runs from launch to rest side by side
# at the front of its code (cmake/startup-order.txt, written by
# scripts/startup-order.sh; README, "Idle memory, round 2"): the kernel maps
# code in blocks around each page touched, and start-up's ten thousand
# functions, spread over the whole text, kept two thirds of the app's 32 MB
# of code resident at rest. The linker moves whole sections: every inline
# function and template instantiation has its own, the rest of a unit's code
# moves with the first of its functions listed. Only the app: the list is its
# start-up, and the benchmarks and libraries keep the layout they measure.
set(TOLVAN_STARTUP_ORDER ${CMAKE_SOURCE_DIR}/cmake/startup-order.txt)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND LLD_PROGRAM AND EXISTS ${TOLVAN_STARTUP_ORDER})
  target_link_options(Tolvan PRIVATE
    "LINKER:--symbol-ordering-file=${TOLVAN_STARTUP_ORDER},--no-warn-symbol-ordering")
  set_property(TARGET Tolvan APPEND PROPERTY LINK_DEPENDS ${TOLVAN_STARTUP_ORDER})
endif()
# resources/ beside the app, as a link into the tree: a target of its own, so
# that whatever starts the app's assembly from the build folder (the memory
# soak among the benchmarks) depends on it, not on the app having been linked.
# Made when the link is missing (or dangles): ninja looks through it.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/resources
  COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/resources
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${CMAKE_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/resources
  VERBATIM)
add_custom_target(tolvan_resources_link DEPENDS ${CMAKE_BINARY_DIR}/resources)
add_dependencies(Tolvan tolvan_resources_link)

# The process itself: start, configuration errors, clean exit on signals.
if(TOLVAN_TESTS)
  add_executable(Tolvan_test ${CMAKE_SOURCE_DIR}/src/main_test.cpp ${CMAKE_SOURCE_DIR}/cmake/TolvanExecutable.cpp)
  target_link_libraries(Tolvan_test PRIVATE tolvan_platform_foundation tolvan_platform_testing tolvan_devserver GTest::gmock_main)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/cmake/TolvanExecutable.cpp
    PROPERTIES COMPILE_DEFINITIONS TOLVAN_EXECUTABLE="$<TARGET_FILE:Tolvan>")
  add_dependencies(Tolvan_test Tolvan)
  # What the app opens with its first use (the web engine's toolkit, FFmpeg)
  # is named by none of the libraries it loads at start.
  add_test(NAME Tolvan.LoadsOnDemandLibrariesLate
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-needed $<TARGET_FILE:Tolvan>
            ${CMAKE_LIBRARY_OUTPUT_DIRECTORY} "^lib(av[a-z]+|sw[a-z]+|webkit2gtk|javascriptcoregtk|gtk-3)[.-]")
  # One ctest entry per case: each case launches the app (and a devserver)
  # several times, so on a loaded or 2-core machine the cases together outlast
  # one entry's time-out while each alone stays well inside it.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/main_test.cpp)
  file(STRINGS ${CMAKE_SOURCE_DIR}/src/main_test.cpp _tolvan_cases REGEX "^TEST_F\\(TolvanProcessTest, [A-Za-z0-9_]+\\)")
  foreach(_case IN LISTS _tolvan_cases)
    string(REGEX REPLACE "^TEST_F\\(TolvanProcessTest, ([A-Za-z0-9_]+)\\).*" "\\1" _case "${_case}")
    add_test(NAME Tolvan.${_case} COMMAND Tolvan_test --gtest_filter=TolvanProcessTest.${_case})
    set_tests_properties(Tolvan.${_case} PROPERTIES
      ENVIRONMENT "TOLVAN_SOURCE_DIR=${CMAKE_SOURCE_DIR};ASAN_OPTIONS=${TOLVAN_ASAN_OPTIONS};LSAN_OPTIONS=${TOLVAN_LSAN_OPTIONS};UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;TOLVAN_DEVSERVER_CACHE_DIR=${TOLVAN_DEVSERVER_CACHE_DIR};${TOLVAN_TEST_FILE_SYNC}"
      TIMEOUT 300)
  endforeach()
endif()
