# What keeps the build cheap on a small machine: unity builds and unoptimised
# test programs.

# Unity builds: each target compiles its sources in batches, so that the
# Windows, standard library and class library headers are parsed once per
# batch instead of once per file. A file whose file-local names collide with
# another's in its target keeps its own unit (SKIP_UNITY_BUILD_INCLUSION).
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile the sources of each target in batches")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

# Test programs need no optimisation (what they test is built optimised in its
# own library); it costs a third of their compile time.
set(TARNWICK_TEST_COMPILE_OPTIONS -O0)
