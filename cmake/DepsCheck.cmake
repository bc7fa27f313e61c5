# The module graph and its check. Every tolvan_module target is written with
# its folder, the module targets it links (public and private) and those its
# tests link to module_graph.json in the build folder; scripts/check-deps
# refuses a cycle, a link against a module listed later in SourceTree.cmake,
# and an include of a folder the target does not link. It runs with every
# build (target check_deps, part of ALL) and as the test check_deps; its own
# self-test (scripts/check_deps_test.py) proves that a back-edge fails.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(_tolvan_module_links target out)
  set(_links)
  foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(_l ${target} ${prop})
    if(_l)
      list(APPEND _links ${_l})
    endif()
  endforeach()
  set(_names)
  foreach(item IN LISTS _links)
    # Private links of static libraries read $<LINK_ONLY:name>.
    string(REGEX MATCHALL "tolvan_[A-Za-z0-9_]+" _found "${item}")
    list(APPEND _names ${_found})
  endforeach()
  list(REMOVE_DUPLICATES _names)
  set(${out} ${_names} PARENT_SCOPE)
endfunction()

function(_tolvan_json_list out)
  set(_s "")
  foreach(item IN LISTS ARGN)
    if(_s)
      string(APPEND _s ", ")
    endif()
    string(APPEND _s "\"${item}\"")
  endforeach()
  set(${out} "[${_s}]" PARENT_SCOPE)
endfunction()

get_property(_tolvan_modules GLOBAL PROPERTY TOLVAN_MODULES)
set(_order)
foreach(m IN LISTS TOLVAN_MODULE_ORDER)
  string(REPLACE "/" "_" _t "tolvan_${m}")
  if(_t IN_LIST _tolvan_modules)
    list(APPEND _order ${_t})
  endif()
endforeach()
_tolvan_json_list(_order_json ${_order})
set(_json "{\n  \"order\": ${_order_json},\n  \"modules\": {")
set(_first TRUE)
foreach(t IN LISTS _tolvan_modules)
  get_property(_dir GLOBAL PROPERTY TOLVAN_MODULE_DIR_${t})
  get_property(_test_deps GLOBAL PROPERTY TOLVAN_MODULE_TEST_DEPS_${t})
  _tolvan_module_links(${t} _deps)
  list(REMOVE_ITEM _deps ${t})
  _tolvan_json_list(_deps_json ${_deps})
  _tolvan_json_list(_test_json ${_test_deps})
  if(NOT _first)
    string(APPEND _json ",")
  endif()
  set(_first FALSE)
  string(APPEND _json "\n    \"${t}\": {\"dir\": \"${_dir}\", \"deps\": ${_deps_json}, \"test_deps\": ${_test_json}}")
endforeach()
string(APPEND _json "\n  }\n}\n")
set(TOLVAN_MODULE_GRAPH ${CMAKE_BINARY_DIR}/module_graph.json)
file(WRITE ${TOLVAN_MODULE_GRAPH} "${_json}")

set(_check ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-deps ${TOLVAN_MODULE_GRAPH}
    --source-dir ${CMAKE_SOURCE_DIR})
add_custom_target(check_deps ALL COMMAND ${_check} COMMENT "Checking the module graph" VERBATIM)

if(TOLVAN_TESTS)
  add_test(NAME check_deps COMMAND ${_check})
  # Formatting follows .clang-format; scripts/check-format --fix applies it.
  add_test(NAME check_format COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-format)
  add_test(NAME check_deps_selftest
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_deps_test.py)
  set_tests_properties(check_deps_selftest PROPERTIES
    ENVIRONMENT "TOLVAN_MODULE_GRAPH=${TOLVAN_MODULE_GRAPH};TOLVAN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endif()
