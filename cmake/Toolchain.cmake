# Compiler flags, ccache and the linker.

# Every compile goes through ccache and every link through the launcher,
# which sets the cache up (see cmake/build-launcher) and notes each step's CPU
# time for scripts/build-report. The prefix map keeps the checkout's folder out
# of the objects, so a fresh clone (CI) hits what an earlier clone on the same
# machine compiled.
set(_launcher ${CMAKE_SOURCE_DIR}/cmake/build-launcher ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher} ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher} ${CCACHE_PROGRAM})
else()
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()
set(CMAKE_C_LINKER_LAUNCHER ${_launcher})
set(CMAKE_CXX_LINKER_LAUNCHER ${_launcher})

# The compiler cache holds whole builds side by side, so that a second clone,
# or `make bench` after `make test`, finds its objects: a test build's objects
# are 5.4 GB, a release build's 0.26 GB, and the TSan and fuzz builds, the next
# commits' objects and other branches come on top, and ccache trims each
# sixteenth of the cache on its own, below the limit (README, "Build cost");
# ccache's default of 5 GB evicted one build with the other. Every entry point
# configures, so each sizes the cache here, in ccache's own configuration,
# where every ccache run (other projects' too, and `ccache -c`) sees it,
# instead of an override that only the launcher's runs obeyed. A size the
# user chose (ccache.conf or CCACHE_MAXSIZE) is left as it is; a smaller one
# than this is only noted.
set(TOLVAN_CCACHE_SIZE_GB 25 CACHE STRING "Compiler cache size (GB) set where the user set none")
function(_tolvan_size_compiler_cache)
  execute_process(COMMAND ${CCACHE_PROGRAM} --show-config
                  OUTPUT_VARIABLE _config RESULT_VARIABLE _rc ERROR_QUIET)
  if(NOT _rc EQUAL 0 OR NOT _config MATCHES "\\(([^)\n]*)\\) max_size = ([0-9.]+) ?([KMGT]?)")
    return()
  endif()
  set(_origin "${CMAKE_MATCH_1}")
  set(_value "${CMAKE_MATCH_2}")
  set(_unit "${CMAKE_MATCH_3}")
  if(_origin STREQUAL "default")
    execute_process(COMMAND ${CCACHE_PROGRAM} --max-size ${TOLVAN_CCACHE_SIZE_GB}G
                    OUTPUT_QUIET ERROR_QUIET)
    message(STATUS "Compiler cache: size set to ${TOLVAN_CCACHE_SIZE_GB} GB (ccache's default was ${_value}${_unit})")
    return()
  endif()
  math(EXPR _needed "${TOLVAN_CCACHE_SIZE_GB} * 1000")
  string(REGEX REPLACE "\\..*" "" _whole "${_value}")
  if(_unit STREQUAL "T")
    math(EXPR _have "${_whole} * 1000000")
  elseif(_unit STREQUAL "G")
    math(EXPR _have "${_whole} * 1000")
  elseif(_unit STREQUAL "M")
    set(_have ${_whole})
  else()
    set(_have 0)
  endif()
  if(_have LESS _needed)
    message(STATUS "Compiler cache: ${_value}${_unit} as set in ${_origin}; the test and release builds "
                   "stay warm side by side in about ${TOLVAN_CCACHE_SIZE_GB} GB")
  endif()
endfunction()
if(CCACHE_PROGRAM)
  _tolvan_size_compiler_cache()
endif()

# Static modules are thin archives: the archive names its objects where they
# lie instead of copying them, so making one writes a small index rather
# than every object's sanitizer and debug sections again (the largest,
# the protocol's, took 20 s of a warm clone's build). Nothing ships these
# archives; every link reads them in the build folder beside their objects.
# They go through the launcher like every other step, so the build report
# counts their CPU time.
string(JOIN " " _archive_launcher ${_launcher})
foreach(_lang C CXX)
  set(CMAKE_${_lang}_ARCHIVE_CREATE "${_archive_launcher} <CMAKE_AR> qcsT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${_lang}_ARCHIVE_APPEND "${_archive_launcher} <CMAKE_AR> qsT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${_lang}_ARCHIVE_FINISH "")
endforeach()

# clang records the modification time of every header in a precompiled
# header and refuses the header when one differs: a fresh clone's copy of the
# cache's .pch would fail. Without the times, ccache's hash of the headers'
# contents is what decides.
# Objects use a precompiled header through a plain `-include <header>`, which
# clang's driver turns into the .pch beside the header: ccache sees a path
# argument it makes relative to the tree, where CMake's own form hides the
# build folder's absolute path behind -Xclang and so keys every object by the
# clone's folder.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
  set(CMAKE_C_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
endif()

# lld, not mold: mold takes far more members out of the static archives
# than a reference needs (550 against lld's 261 for one fuzz-seed program),
# which doubled the small sanitizer executables (a test build came to 28 GB
# of executables under mold, 21 GB under lld, and CI ran out of disk). lld
# takes about a second more per link. mold stays the fallback.
find_program(LLD_PROGRAM ld.lld)
find_program(MOLD_PROGRAM mold)
if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  if(LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
  elseif(MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter
                    # A dropped Subscription ends its observation at once: always a bug.
                    -Werror=unused-result)

# g++ hands its assembly to the assembler through a pipe rather than a
# temporary file: a release unit's assembly is tens of megabytes, and writing
# and reading it back cost about 2.5 % of the unit's CPU time (one module's
# unit, two rounds side by side: 91.3 against 93.6 CPU-s). clang assembles
# in-process.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-pipe)
endif()

# g++ 12 at -O2 reports overlapping or out-of-bounds copies inside libstdc++'s
# own std::string code once it is inlined into ours (`"x" + std::move(s)`,
# `s.substr(...)`): false positives of that release's middle end, each pointing
# at basic_string.h or char_traits.h rather than at a fault of ours. They buried
# the release build's real warnings, which are fixed where they arise.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
endif()

# The sanitizer build is what CI compiles cold, so its options are chosen for
# compile cost: under g++ -Og -g1 costs two thirds of -O1 -g (measured on ten
# representative units; there -O0 -g1 costs the same as -Og but runs the tests
# slower). -g1 keeps line tables, so sanitizer reports still name file and line.
# Under clang -Og is its full -O1 pipeline, and
# -O0 compiles in about 0.6 of its CPU time (eight units of four folders, two
# alternating rounds), with the same sanitizer checks and the same warnings:
# clang's warnings come from the front end, not from the optimiser.
if(CMAKE_BUILD_TYPE STREQUAL "Test")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(CMAKE_C_FLAGS_TEST "-O0 -g1")
    set(CMAKE_CXX_FLAGS_TEST "-O0 -g1")
  else()
    set(CMAKE_C_FLAGS_TEST "-Og -g1")
    set(CMAKE_CXX_FLAGS_TEST "-Og -g1")
  endif()
  # Test executables need no address randomisation: without PIE the linker
  # resolves the sanitizers' millions of metadata pointers itself, so each
  # executable is smaller and starts in half the time. Compressed debug
  # sections (line tables stay readable to the symbolizer) take off another
  # third for a tenth of a second per link.
  set(CMAKE_EXE_LINKER_FLAGS_TEST "-no-pie -Wl,--compress-debug-sections=zlib")
  set(CMAKE_SHARED_LINKER_FLAGS_TEST "-Wl,--compress-debug-sections=zlib")
  set(TOLVAN_SANITIZE ON)
  # Units on the precompiled header call one optimised copy of the JSON
  # library's code in the platform's foundation instead of compiling their
  # own at -O0 (src/platform/foundation/JSONInstances.h).
  add_compile_definitions(TOLVAN_JSON_INSTANCES=1)
endif()

# The release app stays position-independent: a non-PIE link saved about
# 3 MB at rest (the loader's relocations of its virtual tables), but it would
# fix the image of a program that parses the network's and pages' input at one
# address for every attacker. The app lays the functions it runs from launch to
# rest side by side at the front of its code instead (cmake/App.cmake).

if(TOLVAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  # clang's check of calls through a function pointer of another type: it
  # stamps every function with its type's type information and tests that at
  # each indirect call. The faults it finds are C-style casts of function
  # pointers, which this C++ code does not make (the C libraries' callbacks are
  # called from their uninstrumented code, where it checks nothing), and it
  # cost a fifth of every object and a sixth of its compile's CPU time (one
  # unit of src/app: 8.4 against 6.7 MB, 8.1 against 6.7 CPU-s), and the
  # type information of every function type, looked up at each start.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fno-sanitize=function)
  endif()
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(TOLVAN_DEBUG_CHECKS=1)
endif()

# What every test process runs with (the ctest entries, and the listing of a
# test executable's suites after its link). No ODR suppression: every module
# is linked once per process (see TOLVAN_SHARED_MODULES), so AddressSanitizer's
# ODR check stays whole, and the sanitizer app starts by hand without options.
set(TOLVAN_ASAN_OPTIONS "detect_leaks=1:abort_on_error=0")
# The leak checker's own suppressions: allocations a system library keeps for
# the life of the process (see there).
set(TOLVAN_LSAN_OPTIONS "suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp")
# Test processes do not flush their files to disk (TOLVAN_FILE_SYNC=0,
# platform/foundation/AtomicFile.h): writes stay atomic, and no test needs
# them to survive a power cut.
set(TOLVAN_TEST_FILE_SYNC "TOLVAN_FILE_SYNC=0")
# The devserver's RSA keys (devserver/KeyCache.h): made by the first test
# process that starts a devserver, read by every later one.
set(TOLVAN_DEVSERVER_CACHE_DIR "${CMAKE_BINARY_DIR}/devserver-cache")

# make tsan: ThreadSanitizer instead of ASan/UBSan (the two cannot be combined).
# Like the sanitizer build it compiles with `make test`'s compiler (clang by
# default); -g1 keeps the line tables its reports name.
if(CMAKE_BUILD_TYPE STREQUAL "TSan")
  set(CMAKE_C_FLAGS_TSAN "-O1 -g1")
  set(CMAKE_CXX_FLAGS_TSAN "-O1 -g1")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  # -Wno-tsan (g++ only): libstdc++'s <atomic> (its atomic_thread_fence) draws
  # this warning in every translation unit that includes it; it says nothing
  # about our code and buried the build's real warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-tsan)
  endif()
  add_link_options(-fsanitize=thread)
  add_compile_definitions(TOLVAN_DEBUG_CHECKS=1)
endif()

# make fuzz: every libFuzzer target with AddressSanitizer and
# UndefinedBehaviorSanitizer, undefined behaviour stopping the run as in the
# test build (a finding, not a line in the log). -O1 runs the inputs several
# times faster than -O0 and keeps the sanitizers' reports exact; -g1 keeps the
# line tables they name. The same checks as the test build (without its
# function-type check, see above), and its debug checks.
if(TOLVAN_FUZZ)
  set(CMAKE_C_FLAGS_FUZZ "-O1 -g1")
  set(CMAKE_CXX_FLAGS_FUZZ "-O1 -g1")
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined -fno-sanitize=function)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(TOLVAN_DEBUG_CHECKS=1)
endif()

# One copy of each module per build. In the test builds (Test, TSan) and the
# fuzz build every module is a shared library: a module's code is linked
# once, not once into each of the hundred test executables (or 66 fuzz
# targets) that use it (they were 21 GB of a
# 25 GB test build, each linking its own static copy; the module libraries
# take a fraction of that, and each executable's link reads its own objects
# only). The release and bench builds keep static modules, which start
# fastest, except the platform layer (src/platform/ and src/rx), which is
# shared in every build: the app and both frameworks use that one copy of its
# process-wide state (main loop, clock, screen, configuration), and the
# frameworks export their own interface only. Libraries without a type in
# add_library follow the same switch (BUILD_SHARED_LIBS).
if(CMAKE_BUILD_TYPE MATCHES "^(Test|TSan|Fuzz)$")
  set(_tolvan_shared_default ON)
else()
  set(_tolvan_shared_default OFF)
endif()
option(TOLVAN_SHARED_MODULES "Build every module as a shared library" ${_tolvan_shared_default})
# The folders whose modules are shared libraries in every build: the platform
# layer and the reactive library below it, which the platform's store links.
# A shared library that links a static module is refused at configure time
# (cmake/Modules.cmake), so a framework or platform module that comes to link
# a module outside this set shows at once.
set(TOLVAN_SHARED_LAYER "^src/(platform/|rx$)")
set(BUILD_SHARED_LIBS ${TOLVAN_SHARED_MODULES})
# All shared libraries in one folder: the executables' run path is one entry,
# so the dynamic loader looks in one place for each of the libraries instead
# of trying every module's folder in turn at each process start.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
# Type information, virtual tables and functions bind within each library
# (see cmake/dynamic.list): what the many libraries of a test process cost at
# its start. The release build's few libraries keep the default.
if(LLD_PROGRAM AND TOLVAN_SHARED_MODULES)
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,--dynamic-list=${CMAKE_SOURCE_DIR}/cmake/dynamic.list")
endif()
# Their relative relocations packed (DT_RELR): the sanitizers' metadata of
# every global and check site is a pointer the loader relocates at each
# process start, 14 million of them in a whole-app test process, whose
# 24-byte entries (340 MB) the loader read at each start; packed they are a
# bitmap of a few MB. The relocated data is the same, the checks too. Only
# where the loader takes them (glibc 2.36 and later), as a first link and
# run here shows.
if(LLD_PROGRAM AND TOLVAN_SHARED_MODULES)
  include(${CMAKE_CURRENT_LIST_DIR}/PackedRelocs.cmake)
  tolvan_check_packed_relocs(TOLVAN_PACKED_RELOCS _tolvan_relr_flags)
  if(TOLVAN_PACKED_RELOCS)
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${_tolvan_relr_flags}")
    string(APPEND CMAKE_MODULE_LINKER_FLAGS " ${_tolvan_relr_flags}")
  endif()
endif()
# Where every module is a shared library, inline functions (the templates'
# instantiations nearly all) are hidden: every library that calls one has its
# own copy, bound within it anyway (above), so exporting them only filled the
# dynamic symbol tables. They were nearly every exported symbol of a module
# library, and of the executables, which export their copy of each inline
# function a library also defines. The static locals of inline functions keep
# their default visibility (clang and g++ alike), so a process still has one
# of each.
if(TOLVAN_SHARED_MODULES)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fvisibility-inlines-hidden>)
endif()
# An edit of one module's source relinks that module's library alone, not
# every executable above it: an executable depends on a shared library's
# interface (its headers, which recompile its users), not on the file.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
