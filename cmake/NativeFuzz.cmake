# Readers of untrusted bytes fuzzed natively: each folder of fuzz targets is
# a host project built with clang's libFuzzer and the sanitizers, and CTest
# runs each target for a bounded time over a small corpus (new finds go to
# the build folder, never into the tree).
include(ExternalProject)

# tarnwick_add_fuzz_project(<name> <source folder> [BUILD_TYPE <type>]):
# configures and builds the host project; <name>_DIR in the caller's scope
# is its build folder.
function(tarnwick_add_fuzz_project name source_dir)
    cmake_parse_arguments(ARG "" "BUILD_TYPE" "" ${ARGN})
    if(NOT ARG_BUILD_TYPE)
        set(ARG_BUILD_TYPE Debug)
    endif()
    set(dir ${CMAKE_BINARY_DIR}/native/${name})
    ExternalProject_Add(${name}
        SOURCE_DIR ${source_dir}
        BINARY_DIR ${dir}
        CMAKE_GENERATOR Ninja
        CMAKE_ARGS -DCMAKE_CXX_COMPILER=clang++
                   -DCMAKE_BUILD_TYPE=${ARG_BUILD_TYPE}
                   -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM}
                   -DTARNWICK_ROOT=${PROJECT_SOURCE_DIR}
        BUILD_ALWAYS ON
        INSTALL_COMMAND "")
    set(${name}_DIR ${dir} PARENT_SCOPE)
endfunction()

# tarnwick_add_fuzz_test(<test> <project build folder> <fuzz target>
#                        CORPUS <folder> | SEEDS <seed program> [OPTIONS <fuzzer options>...]):
# the corpus is a folder in the tree, or written afresh by a program of the
# project before each run. Without options the run lasts 10 seconds.
function(tarnwick_add_fuzz_test test dir target)
    cmake_parse_arguments(ARG "" "CORPUS;SEEDS" "OPTIONS" ${ARGN})
    if(NOT ARG_OPTIONS)
        set(ARG_OPTIONS -max_total_time=10 -timeout=5)
    endif()
    set(found ${dir}/found-${target})
    if(ARG_SEEDS)
        set(corpus ${dir}/seeds-${target})
        list(JOIN ARG_OPTIONS " " options)
        add_test(NAME ${test}
                 COMMAND sh -c "rm -rf '${corpus}' && mkdir -p '${corpus}' '${found}' && \
'${dir}/${ARG_SEEDS}' '${corpus}' && '${dir}/${target}' ${options} '${found}' '${corpus}'")
    else()
        file(MAKE_DIRECTORY ${found})
        add_test(NAME ${test} COMMAND ${dir}/${target} ${ARG_OPTIONS} ${found} ${ARG_CORPUS})
    endif()
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
