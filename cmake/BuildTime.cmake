# What keeps the build cheap on a small machine: unity builds, precompiled
# headers and unoptimised test programs.

# Unity builds: tarnwick_unity_build(<target>...) compiles a target's sources
# in batches, so that the Windows, standard library and class library headers
# are parsed, and their inline code compiled, once per batch instead of once
# per file. Only for targets whose files' file-local names (anonymous
# namespaces, statics) do not collide; the large, settled ones use it.
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
function(tarnwick_unity_build)
    set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON)
endfunction()

# Test programs need no optimisation (what they test is built optimised in its
# own library); it costs a third of their compile time.
set(TARNWICK_TEST_COMPILE_OPTIONS -O0 CACHE STRING "Compile options of the test programs")

# Precompiled headers: the Windows, standard library and class library headers
# that most sources include, made once for all the targets compiled with the
# same options: classlib_headers for the optimised libraries and programs,
# engine_headers (with the engine's interfaces and helpers) for the engine
# server and the controls, test_support (with GoogleTest) for the test
# programs, and plain_test_headers (GoogleTest and the standard library) for
# the tests that use no Windows headers. GCC takes a precompiled header only
# where every macro defined when it was made is defined alike, so the sets
# are made by targets of their own with no definitions beyond the project's.
set(TARNWICK_STANDARD_HEADERS
    <algorithm> <cstring> <functional> <map> <memory> <mutex> <string> <utility> <vector>)
set(TARNWICK_COMMON_HEADERS
    <windows.h> <ole2.h> <commctrl.h> ${TARNWICK_STANDARD_HEADERS}
    <classlib/core/Object.h> <classlib/core/String.h> <classlib/core/Exceptions.h>
    <classlib/com/ComPtr.h> <classlib/com/ComBSTR.h> <classlib/windows/Wnd.h>)
set(TARNWICK_ENGINE_HEADERS ${TARNWICK_COMMON_HEADERS}
    <AudioCore.h> <EngineSupport.h> <classlib/com/ComObject.h>)
set(TARNWICK_TEST_HEADERS ${TARNWICK_COMMON_HEADERS} <gtest/gtest.h> <TestSupport.h>)
set(TARNWICK_PLAIN_TEST_HEADERS ${TARNWICK_STANDARD_HEADERS} <gtest/gtest.h>)

# tarnwick_precompile_headers(<target> <header>...): the target makes the
# precompiled headers, without ccache: a precompiled header remembers the
# absolute paths of the files it read, and ccache, which hashes paths relative
# to the checkout, would hand one checkout the header made in another, whose
# include guards then fail to recognise this checkout's files.
function(tarnwick_precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_target_properties(${target} PROPERTIES C_COMPILER_LAUNCHER "" CXX_COMPILER_LAUNCHER "")
endfunction()

# tarnwick_add_header_set(<name> <header>...): a target that only makes the
# precompiled headers; the caller gives it the include folders they need.
function(tarnwick_add_header_set name)
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/HeaderSet.cpp)
    tarnwick_precompile_headers(${name} ${ARGN})
endfunction()

function(tarnwick_use_classlib_headers target)
    target_precompile_headers(${target} REUSE_FROM classlib_headers)
endfunction()

function(tarnwick_use_engine_headers target)
    target_precompile_headers(${target} REUSE_FROM engine_headers)
endfunction()
