# tolvan_module(<target> [SHARED] [DEPS ...] [PRIVATE_DEPS ...] [TEST_DEPS ...]
#               [TEST_ENV VAR=value ...] [DEFINITIONS ...] [NO_PCH] [NO_UNITY])
#
# One module per folder. Sources are every *.cpp below the folder, except
# *_test.cpp (the folder's test executable), *_fuzz.cpp (libFuzzer targets whose
# seed corpora run as tests) and files under a subfolder that is a module of its
# own, and *_testmain.cpp (helper programs of tests, which the folder builds
# itself). Headers are included from the src/ root: "platform/foundation/RunLoop.h".
# NO_UNITY keeps the folder's test files one per unit; with TOLVAN_UNITY_LIBS
# the library's own sources compile in batches as well (see below).

set(TOLVAN_SRC_ROOT ${CMAKE_SOURCE_DIR}/src)

# Precompiled headers come in three families, each a superset of the one
# before: the standard library and JSON (every module), the reactive library
# with the foundation types its signals carry (modules that link tolvan_rx),
# and the view tree's core (modules that link tolvan_platform_ui). A module
# takes the largest family its links allow, so no unit parses a header of a
# module it could not include; tests take the same family plus gtest.
set(_pch_base ${CMAKE_SOURCE_DIR}/cmake/pch.h)
set(_pch_rx ${_pch_base} ${CMAKE_SOURCE_DIR}/cmake/pch_rx.h)
set(_pch_ui ${_pch_rx} ${CMAKE_SOURCE_DIR}/cmake/pch_ui.h)
function(_tolvan_pch_target name headers)
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json ${ARGN})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()
foreach(_family base rx ui)
  set(_suffix "")
  if(NOT _family STREQUAL "base")
    set(_suffix "_${_family}")
  endif()
  _tolvan_pch_target(tolvan_pch${_suffix} "${_pch_${_family}}")
  if(TOLVAN_TESTS)
    _tolvan_pch_target(tolvan_test_pch${_suffix} "${_pch_${_family}};${CMAKE_SOURCE_DIR}/cmake/pch_test.h" GTest::gmock)
  endif()
endforeach()

# Sets <out> to the precompiled-header family suffix ("", "_rx", "_ui") of a
# module that links <deps>, by what those targets link in turn.
function(_tolvan_pch_family out)
  set(_seen)
  set(_todo ${ARGN})
  set(_family "")
  while(_todo)
    list(POP_FRONT _todo _t)
    if(NOT TARGET ${_t} OR _t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_t})
    if(_t STREQUAL "tolvan_platform_ui")
      set(${out} "_ui" PARENT_SCOPE)
      return()
    elseif(_t STREQUAL "tolvan_rx")
      set(_family "_rx")
    endif()
    get_target_property(_links ${_t} INTERFACE_LINK_LIBRARIES)
    if(_links)
      list(APPEND _todo ${_links})
    endif()
  endwhile()
  set(${out} "${_family}" PARENT_SCOPE)
endfunction()

# A program of the test build that is not a test executable (a fuzz target's
# seed runner, a benchmark) compiles against the library precompiled header of
# the modules it links, as the test executables do against theirs: each is a
# single file that parses its module's headers, and with the header a seed
# runner compiles in 1.9 instead of 4.8 CPU-s. Compiled like the shared
# precompiled header (-fPIC rather than -fPIE). A program that links a library
# compiled with -pthread (pango's) keeps parsing its headers: clang refuses a
# precompiled header built without it.
function(tolvan_program_pch exe)
  foreach(_dep IN LISTS ARGN)
    if(TARGET ${_dep})
      get_target_property(_options ${_dep} INTERFACE_COMPILE_OPTIONS)
      if(_options MATCHES "-pthread")
        return()
      endif()
    endif()
  endforeach()
  _tolvan_pch_family(_family ${ARGN})
  set_target_properties(${exe} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${exe} PRIVATE -fPIC)
  target_precompile_headers(${exe} REUSE_FROM tolvan_pch${_family})
endfunction()

# tolvan_test_build_options(OPTIONS <option>... FILES <file>...)
#
# Compile options that the sanitizer build (Test) alone gives these files of
# the calling folder: `-O1` for a unit every test runs hot, `-O0` for one
# that g++'s `-Og` makes slow to compile. Such a file parses its own headers
# there (the precompiled header is built with the build's flags) and
# compiles alone. The other builds leave it as it is, so in the release build
# it joins its module's batch and precompiled header (a source file with
# compile options of its own never joins a batch, even where a generator
# expression leaves them empty).
function(tolvan_test_build_options)
  cmake_parse_arguments(O "" "" "OPTIONS;FILES" ${ARGN})
  if(CMAKE_BUILD_TYPE STREQUAL "Test")
    set_property(SOURCE ${O_FILES} APPEND PROPERTY COMPILE_OPTIONS ${O_OPTIONS})
    set_source_files_properties(${O_FILES} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# tolvan_test_build_optimised(<target>)
#
# A module whose code every test process runs hot (the foundation's values,
# the devserver's replies) compiled at -O1 in the sanitizer build (Test), its
# sanitizers on: there its standard-library and JSON calls are inlined
# instead of a call with shadow checks each. It keeps its batches, but not
# the shared precompiled header, which is built at -O0 (its units parse
# their own headers). The other builds leave it as it is.
function(tolvan_test_build_optimised target)
  if(CMAKE_BUILD_TYPE STREQUAL "Test")
    target_compile_options(${target} PRIVATE -O1)
    set_target_properties(${target} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# A folder's test files compile in batches (unity build): each batch is one
# compile that parses gtest, the fixtures' headers and their templates once
# for several files. Files of one batch share a translation unit, so a helper
# in an anonymous namespace (or a static function) must have a name no other
# test file of the folder uses; a file that cannot follow that rule sets
# SKIP_UNITY_BUILD_INCLUSION, a folder passes NO_UNITY, and -DTOLVAN_UNITY=OFF
# switches batches off for the whole build.
option(TOLVAN_UNITY "Compile each folder's test files in batches" ON)
set(TOLVAN_UNITY_BATCH_SIZE 8 CACHE STRING "Test files per unity batch")

# Library sources in batches too, for a cold build that compiles everything
# once (CI's fresh clone: `make test UNITY_LIBS=ON`, which .ci/run passes).
# Off by default: with batches an edit of one file recompiles its whole batch,
# and a developer's build recompiles the file alone. A library file follows
# the test files' rule (a helper in an anonymous namespace or a static one
# has a name no other file of its module uses), or sets
# SKIP_UNITY_BUILD_INCLUSION with a comment saying why. Generated sources
# and files with their own compile options compile alone. A module is one
# batch (size 0): cheaper than batches of 8 or 16 (README, "Build cost"), its
# heaviest about a minute and a half, and every file meets every other file
# of its module, so a clash shows whatever the file list.
option(TOLVAN_UNITY_LIBS "Compile each module's library sources in batches (cold builds)" OFF)
# In a batch each file is included into the batch's source, so g++ takes a
# file's anonymous-namespace types for a header's and warns of the classes of
# that file that hold them (-Wsubobject-linkage, the release build's three
# Impl structs). Each file is still the only one that sees its types; a
# header's own types are warned of in every build without batches.
if(TOLVAN_UNITY_LIBS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
set(TOLVAN_UNITY_LIBS_BATCH_SIZE 0 CACHE STRING "Library sources per unity batch (0: a module in one)")
# Test files per batch in that cold build: a folder in one (0). Measured
# side by side against 8, every test object compiled afresh with the
# library objects built: the walkthroughs' and hubs' 102 files 140 against
# 373 CPU-s, the rest of the tree's test files 1,328 against 1,403. (An
# earlier measurement, one whole cold build each at load 45 to 55, had the
# tree's test units dearer as one unit a folder: 1,928 against 1,742.)
set(TOLVAN_UNITY_LIBS_TEST_BATCH_SIZE 0 CACHE STRING
    "Test files per unity batch where TOLVAN_UNITY_LIBS is on (0: a folder in one)")


function(_tolvan_module_sources dir out_src out_test out_fuzz)
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE _sub_lists ${dir}/*/CMakeLists.txt)
  set(_src) 
  set(_test)
  set(_fuzz)
  foreach(f IN LISTS _all)
    set(_skip FALSE)
    foreach(l IN LISTS _sub_lists)
      get_filename_component(_subdir ${l} DIRECTORY)
      string(FIND "${f}" "${_subdir}/" _pos)
      if(_pos EQUAL 0)
        set(_skip TRUE)
      endif()
    endforeach()
    if(_skip)
      continue()
    endif()
    if(f MATCHES "_testmain\\.cpp$")
      # A test's helper program: the folder's CMakeLists.txt builds it.
      continue()
    elseif(f MATCHES "_test\\.cpp$")
      list(APPEND _test ${f})
    elseif(f MATCHES "_fuzz\\.cpp$")
      list(APPEND _fuzz ${f})
    else()
      list(APPEND _src ${f})
    endif()
  endforeach()
  set(${out_src} ${_src} PARENT_SCOPE)
  set(${out_test} ${_test} PARENT_SCOPE)
  set(${out_fuzz} ${_fuzz} PARENT_SCOPE)
endfunction()

# tolvan_test_executable(<exe> SOURCES ... DEPS ... [ENV VAR=value ...]
#                        [CTEST_PREFIX name] [TESTS_PER_ENTRY n] [SUITES_PER_ENTRY m]
#                        [NO_UNITY] [CASE_SECONDS s] [SLOW_SUITES Suite=seconds ...])
#
# One GoogleTest program with one ctest entry per group of neighbouring
# suites (up to n cases, 120 unless given, and up to m suites, any number
# unless given), named
# <prefix>.<Suite>+<Suite>... (the prefix is the program's name unless given),
# and one entry per case of a slow suite, <prefix>.<Suite>.<Case>. A
# folder's tests (tolvan_module) and the cross-subsystem tests of tests/ are
# both made by it. CASE_SECONDS (a case's usual time, 0.1 unless given) and
# a slow suite's seconds a case are what a fresh build folder's ctest orders
# the entries by, longest first (cmake/TestSuites.cmake).
function(tolvan_test_executable exe)
  cmake_parse_arguments(T "NO_UNITY" "CTEST_PREFIX;TESTS_PER_ENTRY;SUITES_PER_ENTRY;CASE_SECONDS"
                        "SOURCES;DEPS;ENV;SLOW_SUITES" ${ARGN})
  if(NOT T_CASE_SECONDS)
    set(T_CASE_SECONDS 0.1)
  endif()
  # A module's cases take about a tenth of a second each and its process
  # start 0.05 to 0.3 CPU-s (the loader relocating the sanitizer data of its
  # libraries, the leak checker's scan at exit): in entries of 24 cases a
  # fifth of many an entry was its start. 120 cases are an entry of about
  # twelve seconds, as long as a walkthrough's, and a large executable is
  # still several entries that run side by side.
  if(NOT T_TESTS_PER_ENTRY)
    set(T_TESTS_PER_ENTRY 120)
  endif()
  if(NOT T_SUITES_PER_ENTRY)
    set(T_SUITES_PER_ENTRY 0)
  endif()
  if(NOT T_CTEST_PREFIX)
    set(T_CTEST_PREFIX ${exe})
  endif()
  # The source-tree setter is compiled once for every test executable: compiled per
  # executable, its identical objects are one hard-linked file of the compiler cache,
  # whose every hit moves the time of all of them, so each build relinked every test.
  if(NOT TARGET tolvan_test_source_tree)
    add_library(tolvan_test_source_tree OBJECT ${CMAKE_SOURCE_DIR}/cmake/TestSourceTree.cpp)
    set_target_properties(tolvan_test_source_tree PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_definitions(tolvan_test_source_tree PRIVATE
      "TOLVAN_TEST_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"" "TOLVAN_TEST_OUTPUT_DIR=\"${CMAKE_BINARY_DIR}/test_output\"")
  endif()
  add_executable(${exe} ${T_SOURCES} $<TARGET_OBJECTS:tolvan_test_source_tree>)
  target_link_libraries(${exe} PRIVATE ${T_DEPS} tolvan_platform_testing GTest::gmock_main)
  # Compiled like the shared precompiled header (-fPIC rather than -fPIE).
  set_target_properties(${exe} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${exe} PRIVATE -fPIC)
  _tolvan_pch_family(_test_pch ${T_DEPS})
  target_precompile_headers(${exe} REUSE_FROM tolvan_test_pch${_test_pch})
  if(TOLVAN_UNITY AND NOT T_NO_UNITY)
    set(_batch ${TOLVAN_UNITY_BATCH_SIZE})
    if(TOLVAN_UNITY_LIBS)
      set(_batch ${TOLVAN_UNITY_LIBS_TEST_BATCH_SIZE})
    endif()
    set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${_batch})
  endif()
  # One ctest entry per group of suites (`<prefix>.<Suite>` or
  # `<prefix>.<Suite>+<Suite>+...`), from the suites the executable lists
  # after each link (cmake/TestSuites.cmake). Before the first link the whole
  # executable is one entry.
  set(_env "TOLVAN_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
           "ASAN_OPTIONS=${TOLVAN_ASAN_OPTIONS}" "LSAN_OPTIONS=${TOLVAN_LSAN_OPTIONS}"
           "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
           "TOLVAN_DEVSERVER_CACHE_DIR=${TOLVAN_DEVSERVER_CACHE_DIR}" "${TOLVAN_TEST_FILE_SYNC}" ${T_ENV})
  set(_suites_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_suites.cmake)
  string(JOIN "," _slow ${T_SLOW_SUITES})
  add_custom_command(TARGET ${exe} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${exe}> -D OUT=${_suites_file}
            -D TOLVAN_TESTS_PER_ENTRY=${T_TESTS_PER_ENTRY} -D TOLVAN_SUITES_PER_ENTRY=${T_SUITES_PER_ENTRY}
            -D TOLVAN_CASE_SECONDS=${T_CASE_SECONDS} "-DTOLVAN_SLOW_SUITES=${_slow}"
            -P ${CMAKE_SOURCE_DIR}/cmake/TestSuites.cmake
    VERBATIM)
  # Read by ctest at each run. Until ctest has measured the entries (its cost
  # file in the build folder), each gets its estimated time as its COST, so
  # the longest start first; after that ctest's own measurements order them.
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${exe}_tests.cmake CONTENT "\
set(_exe \"$<TARGET_FILE:${exe}>\")
set(_env \"${_env}\")
set(_measured FALSE)
if(EXISTS \"${CMAKE_BINARY_DIR}/Testing/Temporary/CTestCostData.txt\")
  set(_measured TRUE)
endif()
if(EXISTS \"${_suites_file}\")
  include(\"${_suites_file}\")
  set(_i 0)
  foreach(_group IN LISTS TOLVAN_SUITES)
    string(REPLACE \":\" \"+\" _name \"${T_CTEST_PREFIX}.\${_group}\")
    if(_group MATCHES \"[.]\")
      set(_filter \"\${_group}\")
    else()
      string(REPLACE \":\" \".*:\" _filter \"\${_group}.*\")
    endif()
    add_test(\"\${_name}\" \"\${_exe}\" \"--gtest_filter=\${_filter}\")
    set_tests_properties(\"\${_name}\" PROPERTIES ENVIRONMENT \"\${_env}\" TIMEOUT 900)
    # (none in a list written before the estimates were)
    set(_tenths 0)
    list(LENGTH TOLVAN_SUITE_TENTHS _estimates)
    if(_i LESS _estimates)
      list(GET TOLVAN_SUITE_TENTHS \${_i} _tenths)
    endif()
    math(EXPR _i \"\${_i} + 1\")
    if(NOT _measured AND _tenths GREATER 0)
      math(EXPR _whole \"\${_tenths} / 10\")
      math(EXPR _tenth \"\${_tenths} % 10\")
      set_tests_properties(\"\${_name}\" PROPERTIES COST \"\${_whole}.\${_tenth}\")
    endif()
  endforeach()
else()
  add_test(\"${T_CTEST_PREFIX}\" \"\${_exe}\")
  set_tests_properties(\"${T_CTEST_PREFIX}\" PROPERTIES ENVIRONMENT \"\${_env}\" TIMEOUT 900)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${exe}_tests.cmake)
endfunction()

# A shared library that links a static module holds a copy of it, and a
# process that links the module elsewhere too then has two: two main loops,
# clocks or registries, and AddressSanitizer reporting each duplicated global
# as an ODR violation. Refused at configure time.
function(_tolvan_check_no_static_copy target)
  set(_seen)
  set(_todo ${ARGN})
  while(_todo)
    list(POP_FRONT _todo _t)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _t "${_t}")
    if(NOT TARGET ${_t} OR _t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_t})
    get_target_property(_t_type ${_t} TYPE)
    if(_t_type STREQUAL "STATIC_LIBRARY" AND _t MATCHES "^tolvan_")
      message(FATAL_ERROR "${target} is a shared library and links the static ${_t}: a second copy "
              "of it in every process that links both. Make ${_t} shared (cmake/Toolchain.cmake, "
              "TOLVAN_SHARED_MODULES) or link it from the executables only.")
    endif()
    if(_t_type STREQUAL "INTERFACE_LIBRARY" OR _t_type STREQUAL "STATIC_LIBRARY")
      get_target_property(_links ${_t} INTERFACE_LINK_LIBRARIES)
      if(_links)
        list(APPEND _todo ${_links})
      endif()
    endif()
  endwhile()
endfunction()

function(tolvan_module target)
  cmake_parse_arguments(M "SHARED;NO_PCH;NO_UNITY" ""
                        "DEPS;PRIVATE_DEPS;TEST_DEPS;TEST_ENV;DEFINITIONS;EXTRA_SOURCES" ${ARGN})
  _tolvan_module_sources(${CMAKE_CURRENT_SOURCE_DIR} _src _test _fuzz)
  # Recorded for the module graph check (cmake/DepsCheck.cmake).
  file(RELATIVE_PATH _rel_dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY TOLVAN_MODULES ${target})
  set_property(GLOBAL PROPERTY TOLVAN_MODULE_DIR_${target} ${_rel_dir})
  set_property(GLOBAL PROPERTY TOLVAN_MODULE_TEST_DEPS_${target} "${M_TEST_DEPS}")
  set(_own_src ${_src})
  list(APPEND _src ${M_EXTRA_SOURCES})

  # A framework (SHARED) is a shared library with hidden visibility that
  # exports its public interface only. Every other module is a shared library
  # where the build links each module once (TOLVAN_SHARED_MODULES: the test
  # builds), and the platform layer is one in every build (cmake/Toolchain.cmake).
  if(M_SHARED)
    add_library(${target} SHARED ${_src})
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
                          VISIBILITY_INLINES_HIDDEN ON)
  elseif(_src AND (TOLVAN_SHARED_MODULES OR (_rel_dir MATCHES "${TOLVAN_SHARED_LAYER}"
                                             AND NOT _rel_dir MATCHES "/testing$")))
    add_library(${target} SHARED ${_src})
  elseif(_src)
    add_library(${target} STATIC ${_src})
  else()
    add_library(${target} INTERFACE)
  endif()

  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "SHARED_LIBRARY")
    # No <target>_EXPORTS macro: the objects compile with the same command as
    # a static module's, so they share the compiler cache and the precompiled
    # header with every other build.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/dynamic.list)
    _tolvan_check_no_static_copy(${target} ${M_DEPS} ${M_PRIVATE_DEPS})
  endif()
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${TOLVAN_SRC_ROOT})
    target_link_libraries(${target} INTERFACE ${M_DEPS} ${M_PRIVATE_DEPS})
  else()
    target_include_directories(${target} PUBLIC ${TOLVAN_SRC_ROOT})
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    if(_type STREQUAL "SHARED_LIBRARY" AND NOT M_SHARED)
      # What a static module's private links give every link of it (the
      # libraries only, not their headers or flags), a shared module gives
      # too: its tests and users link as they did when it was static, and a
      # module that uses a library its own list misses still links.
      foreach(_dep IN LISTS M_PRIVATE_DEPS)
        target_link_libraries(${target} INTERFACE "$<LINK_ONLY:${_dep}>")
      endforeach()
    endif()
    if(M_DEFINITIONS)
      target_compile_definitions(${target} PRIVATE ${M_DEFINITIONS})
    endif()
    if(NOT M_NO_PCH AND NOT M_DEFINITIONS)
      _tolvan_pch_family(_pch ${M_DEPS} ${M_PRIVATE_DEPS})
      target_precompile_headers(${target} REUSE_FROM tolvan_pch${_pch})
    endif()
    if(TOLVAN_UNITY_LIBS)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                            UNITY_BUILD_BATCH_SIZE ${TOLVAN_UNITY_LIBS_BATCH_SIZE})
      if(M_EXTRA_SOURCES AND TOLVAN_UNITY_LIBS_BATCH_SIZE EQUAL 0)
        # Generated sources (the protocol's wrappers) form a batch of their
        # own beside the module's: they share the generated headers they all
        # parse (the protocol's eleven wrapper files, each parsing an
        # 83,000-line message header, cost 140 CPU-s one by one and 74 as one
        # unit), and a generated file's helpers never meet a hand-written
        # file's names.
        set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
        set_source_files_properties(${_own_src} TARGET_DIRECTORY ${target}
                                    PROPERTIES UNITY_GROUP module)
        set_source_files_properties(${M_EXTRA_SOURCES} TARGET_DIRECTORY ${target}
                                    PROPERTIES UNITY_GROUP generated)
      elseif(M_EXTRA_SOURCES)
        set_source_files_properties(${M_EXTRA_SOURCES} TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endif()
  endif()

  if(TOLVAN_TESTS AND M_SHARED)
    # A framework exports what its public headers declare and nothing else.
    add_test(NAME ${target}_exports
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-exports
              $<TARGET_FILE:${target}> ${CMAKE_CURRENT_SOURCE_DIR})
  endif()

  if(TOLVAN_TESTS AND _test)
    set(_no_unity)
    if(M_NO_UNITY)
      set(_no_unity NO_UNITY)
    endif()
    tolvan_test_executable(${target}_test SOURCES ${_test} DEPS ${target} ${M_TEST_DEPS}
                           ENV ${M_TEST_ENV} ${_no_unity})
  endif()

  # A fuzz target parses what its module reads from outside, so it links its
  # module alone: not the module's test dependencies (test fixtures, the
  # devserver), which the fuzz build does not build and which every seed
  # runner's process would load for nothing.
  foreach(f IN LISTS _fuzz)
    get_filename_component(_stem ${f} NAME_WE)
    set(_corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_corpus/${_stem})
    if(TOLVAN_FUZZ)
      add_executable(${_stem} ${f})
      target_link_libraries(${_stem} PRIVATE ${target})
      target_link_options(${_stem} PRIVATE -fsanitize=fuzzer)
      # All in one folder, where scripts/run-fuzzers.sh finds them; `make
      # fuzz` builds them alone (tolvan_fuzzers), not the app around them.
      set_target_properties(${_stem} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
      set_property(GLOBAL APPEND PROPERTY TOLVAN_FUZZ_TARGETS ${_stem})
    elseif(TOLVAN_TESTS)
      # The target's one-input function under a name of its own, compiled as
      # the target is (its module's flags and precompiled header); the seed
      # runner links every target's (tolvan_fuzz_seed_runner).
      string(MAKE_C_IDENTIFIER "tolvanFuzzSeed_${_stem}" _entry)
      file(RELATIVE_PATH _include ${TOLVAN_SRC_ROOT} ${f})
      if(_include MATCHES "^[.][.]/")
        set(_include ${f})
      endif()
      set(_wrapper ${CMAKE_CURRENT_BINARY_DIR}/fuzz_seeds/${_stem}.cpp)
      file(CONFIGURE OUTPUT ${_wrapper} CONTENT
           "// Generated: ${_stem}'s input function for the seed runner.\n#define LLVMFuzzerTestOneInput ${_entry}\n#include \"${_include}\"\n")
      add_library(${_stem}_seeds OBJECT ${_wrapper})
      target_link_libraries(${_stem}_seeds PUBLIC ${target})
      if(NOT M_NO_PCH AND NOT M_DEFINITIONS)
        tolvan_program_pch(${_stem}_seeds ${target})
      endif()
      file(RELATIVE_PATH _corpus_rel ${CMAKE_SOURCE_DIR} ${_corpus})
      set_property(GLOBAL APPEND PROPERTY TOLVAN_FUZZ_SEED_TARGETS ${_stem})
      set_property(GLOBAL PROPERTY TOLVAN_FUZZ_SEED_ENTRY_${_stem} ${_entry})
      set_property(GLOBAL PROPERTY TOLVAN_FUZZ_SEED_CORPUS_${_stem} ${_corpus_rel})
    endif()
  endforeach()
endfunction()

# Called once every module exists: one program replays the seeds of every
# fuzz target, each target's input function compiled under a name of its own
# (tolvan_module), as the ctest entry `fuzz_seeds`. One process start and one
# link instead of one a target: each process of the sanitizer build costs
# about a quarter of a CPU-second before its first input (the loader
# relocating its libraries, the leak checker's scan at exit), more than most
# targets' seeds take, and every link is a step of the cold build.
function(tolvan_fuzz_seed_runner)
  get_property(_stems GLOBAL PROPERTY TOLVAN_FUZZ_SEED_TARGETS)
  if(NOT TOLVAN_TESTS OR TOLVAN_FUZZ OR NOT _stems)
    return()
  endif()
  set(_declarations "")
  set(_rows "")
  foreach(_stem IN LISTS _stems)
    get_property(_entry GLOBAL PROPERTY TOLVAN_FUZZ_SEED_ENTRY_${_stem})
    get_property(_corpus GLOBAL PROPERTY TOLVAN_FUZZ_SEED_CORPUS_${_stem})
    string(APPEND _declarations "extern \"C\" int ${_entry}(const std::uint8_t* data, std::size_t size);\n")
    string(APPEND _rows "    {\"${_stem}\", \"${_corpus}\", ${_entry}},\n")
  endforeach()
  set(_table ${CMAKE_BINARY_DIR}/fuzz_seeds/FuzzSeedTargets.cpp)
  file(CONFIGURE OUTPUT ${_table} CONTENT "\
// Generated: every fuzz target of the build, its seeds' folder and its input function.
#include \"FuzzSeedTargets.h\"

${_declarations}
const std::vector<FuzzSeedTarget>& fuzzSeedTargets() {
  static const std::vector<FuzzSeedTarget> targets = {
${_rows}  };
  return targets;
}
")
  add_executable(tolvan_fuzz_seeds ${CMAKE_SOURCE_DIR}/cmake/fuzz_seed_main.cpp ${_table})
  target_include_directories(tolvan_fuzz_seeds PRIVATE ${CMAKE_SOURCE_DIR}/cmake)
  foreach(_stem IN LISTS _stems)
    target_link_libraries(tolvan_fuzz_seeds PRIVATE ${_stem}_seeds)
  endforeach()
  list(LENGTH _stems _count)
  add_test(NAME fuzz_seeds COMMAND tolvan_fuzz_seeds ${CMAKE_SOURCE_DIR})
  # What it usually takes (a fresh build folder's ctest starts the longest
  # entries first): about a quarter of a second a target under the
  # sanitizers, the deep-nesting seeds of the JSON readers most of it.
  math(EXPR _seconds "(${_count} + 3) / 4")
  set_tests_properties(fuzz_seeds PROPERTIES COST ${_seconds}
    ENVIRONMENT "ASAN_OPTIONS=${TOLVAN_ASAN_OPTIONS};LSAN_OPTIONS=${TOLVAN_LSAN_OPTIONS};UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;${TOLVAN_TEST_FILE_SYNC}")
endfunction()

# Called once every target exists: every shared library of the tree that is
# not a module (generated code, GoogleTest) compiles without the
# <target>_EXPORTS macro too, like the modules.
function(tolvan_finish_shared_libraries)
  set(_dirs ${CMAKE_SOURCE_DIR})
  while(_dirs)
    list(POP_FRONT _dirs _d)
    get_property(_subdirs DIRECTORY ${_d} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_subdirs})
    get_property(_targets DIRECTORY ${_d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_t IN LISTS _targets)
      get_target_property(_type ${_t} TYPE)
      get_target_property(_define ${_t} DEFINE_SYMBOL)
      if(_type STREQUAL "SHARED_LIBRARY" AND NOT _define)
        set_target_properties(${_t} PROPERTIES DEFINE_SYMBOL "")
      endif()
    endforeach()
  endwhile()
endfunction()
