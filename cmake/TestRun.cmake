# What the test processes cost to run: options of the sanitizer build's test
# executables that change no check, only the CPU time of a ctest run
# (scripts/ctest-cost measures it per entry; README, "Build cost").

if(NOT CMAKE_BUILD_TYPE STREQUAL "Test")
  function(tolvan_bind_web_engine_early target)
  endfunction()
  return()
endif()

# The dynamic loader looks a symbol up in every object of the process in
# load order (the executable, then what it names as needed, breadth first)
# until one defines it. A test executable names its dozens of module
# libraries first, so each of the thousands of references to the C and C++
# runtimes was looked up through all of them: named first, they are found at
# once. No test's code defines a symbol of theirs (the sanitizers' own
# interceptors sit in the executable, which stays first).
string(APPEND CMAKE_EXE_LINKER_FLAGS_TEST " -Wl,--push-state,--no-as-needed -lstdc++ -lm -lc -Wl,--pop-state")

# The whole-app test processes load the web engine at start (tests/CMakeLists.txt
# says why), and with it libraries that bind thousands of their own symbols
# by name through that same search: the speech voice of its speech synthesis
# (31,000 of a walkthrough's 118,000 bindings, each looked up through the 317
# objects loaded before it), the engine's script engine and its GL dispatch.
# Named first by the executables that load the engine, each finds its own
# symbols at once. Libraries of these names absent (another build of the
# engine) are left out.
set(_tolvan_web_engine_self_binders)
foreach(_lib libflite_cmu_time_awb.so.1 libjavascriptcoregtk-4.1.so.0 libepoxy.so.0)
  string(MAKE_C_IDENTIFIER "TOLVAN_EARLY_${_lib}" _var)
  find_library(${_var} NAMES ${_lib})
  if(${_var})
    list(APPEND _tolvan_web_engine_self_binders "-l:${_lib}")
  endif()
endforeach()
function(tolvan_bind_web_engine_early target)
  if(_tolvan_web_engine_self_binders)
    string(JOIN "," _libs ${_tolvan_web_engine_self_binders})
    target_link_options(${target} BEFORE PRIVATE "LINKER:--push-state,--no-as-needed,${_libs},--pop-state")
  endif()
endfunction()
