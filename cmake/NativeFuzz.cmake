# Readers of untrusted bytes fuzzed natively, and the engine's host build
# with the sanitizers: every native folder is a subfolder of one host tree
# (build/native), built with clang, libFuzzer and the sanitizers, configured
# once and built beside the Windows build; CTest runs each fuzz target for a
# bounded time over a small corpus (new finds go to the build folder, never
# into the tree).
include(ExternalProject)

# tarnwick_add_fuzz_project(<name> <source folder> [BUILD_TYPE <type>]): adds
# the folder to the host tree (as a Debug build unless the type says
# otherwise); <name>_DIR in the caller's scope is its build folder.
function(tarnwick_add_fuzz_project name source_dir)
    cmake_parse_arguments(ARG "" "BUILD_TYPE" "" ${ARGN})
    if(NOT ARG_BUILD_TYPE)
        set(ARG_BUILD_TYPE Debug)
    endif()
    get_filename_component(source_dir ${source_dir} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY TARNWICK_NATIVE_FOLDERS "${name}|${source_dir}|${ARG_BUILD_TYPE}")
    set(${name}_DIR ${CMAKE_BINARY_DIR}/native/${name} PARENT_SCOPE)
endfunction()

# tarnwick_add_native_tree(): configures the host tree of all the folders
# added; called once, after every folder of the project.
function(tarnwick_add_native_tree)
    get_property(folders GLOBAL PROPERTY TARNWICK_NATIVE_FOLDERS)
    list(JOIN folders "^^" folder_list)
    ExternalProject_Add(native
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/native
        BINARY_DIR ${CMAKE_BINARY_DIR}/native
        CMAKE_GENERATOR Ninja
        LIST_SEPARATOR ^^
        CMAKE_ARGS -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
                   -DCMAKE_BUILD_TYPE=Debug
                   -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM}
                   -DTARNWICK_ROOT=${PROJECT_SOURCE_DIR}
                   -DGOOGLETEST_SOURCE_DIR=${GOOGLETEST_SOURCE_DIR}
                   -DTARNWICK_NATIVE_FOLDERS=${folder_list}
        BUILD_ALWAYS ON
        INSTALL_COMMAND "")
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
