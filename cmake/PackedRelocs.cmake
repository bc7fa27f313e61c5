# tolvan_check_packed_relocs(<ok-var> <flags-var>)
#
# Whether this compiler's linker packs a shared library's relative
# relocations (DT_RELR) in a form this machine's loader takes: links a small
# library with a table of pointers and a program that reads them through it,
# then runs the program. <ok-var> is TRUE if it printed what the table
# holds, and <flags-var> the link options (with the object that names
# glibc's GLIBC_ABI_DT_RELR version, cmake/relr-version.s). The answer is
# cached per build folder.
function(tolvan_check_packed_relocs ok_var flags_var)
  set(_dir ${CMAKE_BINARY_DIR}/CMakeFiles/packed-relocs)
  set(_obj ${_dir}/relr-version.o)
  set(_flags "-Wl,--pack-dyn-relocs=relr ${_obj}")
  set(${flags_var} "${_flags}" PARENT_SCOPE)
  if(DEFINED CACHE{TOLVAN_PACKED_RELOCS_WORK} AND EXISTS ${_obj})
    set(${ok_var} ${TOLVAN_PACKED_RELOCS_WORK} PARENT_SCOPE)
    return()
  endif()
  file(MAKE_DIRECTORY ${_dir})
  file(WRITE ${_dir}/table.c
       "static int packedRelocsA = 7, packedRelocsB = 9;\n"
       "int *packedRelocsTable[] = {&packedRelocsA, &packedRelocsB, &packedRelocsA};\n"
       "int packedRelocsSum(void) { return *packedRelocsTable[0] + *packedRelocsTable[1] + *packedRelocsTable[2]; }\n")
  file(WRITE ${_dir}/main.c
       "#include <stdio.h>\nint packedRelocsSum(void);\n"
       "int main(void) { printf(\"%d\\n\", packedRelocsSum()); return 0; }\n")
  set(_cc ${CMAKE_C_COMPILER})
  set(_ok FALSE)
  execute_process(COMMAND ${_cc} -c ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/relr-version.s -o ${_obj}
                  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  if(_rc EQUAL 0)
    execute_process(COMMAND ${_cc} -fPIC -shared -fuse-ld=lld -Wl,--pack-dyn-relocs=relr ${_obj}
                            ${_dir}/table.c -o ${_dir}/libpackedtable.so
                    RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(_rc EQUAL 0)
    execute_process(COMMAND ${_cc} -fuse-ld=lld ${_dir}/main.c -L${_dir} -lpackedtable
                            -Wl,-rpath,${_dir} -o ${_dir}/packedmain
                    RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(_rc EQUAL 0)
    execute_process(COMMAND ${_dir}/packedmain RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_QUIET)
    if(_rc EQUAL 0 AND _out STREQUAL "23\n")
      set(_ok TRUE)
    endif()
  endif()
  if(_ok)
    message(STATUS "Shared libraries: relative relocations packed (DT_RELR)")
  else()
    message(STATUS "Shared libraries: relative relocations not packed (the linker or loader does not take DT_RELR)")
  endif()
  set(TOLVAN_PACKED_RELOCS_WORK ${_ok} CACHE INTERNAL "The linker and loader take DT_RELR")
  set(${ok_var} ${_ok} PARENT_SCOPE)
endfunction()
