# Compiler flags, ccache and the mold linker.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers need these sloppiness settings to be cacheable. The
  # base directory and the prefix map below make the cache independent of
  # where the tree is checked out, so a fresh clone (CI) hits what an earlier
  # clone on the same machine compiled.
  set(_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter
                    # A dropped Subscription ends its observation at once: always a bug.
                    -Werror=unused-result)

if(CMAKE_BUILD_TYPE STREQUAL "Test")
  set(CMAKE_C_FLAGS_TEST "-O1 -g")
  set(CMAKE_CXX_FLAGS_TEST "-O1 -g")
  set(TOLVAN_SANITIZE ON)
endif()

if(TOLVAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(TOLVAN_DEBUG_CHECKS=1)
endif()

# make tsan: ThreadSanitizer instead of ASan/UBSan (the two cannot be combined).
if(CMAKE_BUILD_TYPE STREQUAL "TSan")
  set(CMAKE_C_FLAGS_TSAN "-O1 -g")
  set(CMAKE_CXX_FLAGS_TSAN "-O1 -g")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(TOLVAN_DEBUG_CHECKS=1)
endif()

if(TOLVAN_FUZZ)
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
