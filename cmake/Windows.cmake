# Project-wide settings of the Windows build: ANSI, static runtime, resources
# in code page 1252 and COM interfaces compiled from IDL.

# ANSI build: TCHAR is char and the "A" entry points are called.
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800 STRICT NOMINMAX)
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# Only system DLLs are needed at run time.
add_link_options(-static -static-libgcc -static-libstdc++)

# Without these sloppiness settings ccache declines every source compiled
# with a precompiled header, which is nearly all of them. The base folder and
# the unhashed working folder let clones and worktrees of the tree at other
# paths share one cache.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(TARNWICK_CCACHE ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE_PROGRAM})
    add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=>)
    set(CMAKE_C_COMPILER_LAUNCHER ${TARNWICK_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${TARNWICK_CCACHE})
endif()

# Resource scripts are kept in UTF-8 and handed to windres in code page 1252,
# so that "§" and the other Latin-1 characters of the string tables arrive as
# their single 1252 bytes.
set(CMAKE_RC_FLAGS "--codepage=1252")

function(tarnwick_add_resources target rc_file)
    get_filename_component(rc_abs ${rc_file} ABSOLUTE)
    get_filename_component(rc_name ${rc_file} NAME)
    get_filename_component(rc_dir ${rc_abs} DIRECTORY)
    set(converted ${CMAKE_CURRENT_BINARY_DIR}/cp1252/${rc_name})
    add_custom_command(
        OUTPUT ${converted}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/cp1252
        COMMAND iconv -f UTF-8 -t CP1252 ${rc_abs} -o ${converted}
        DEPENDS ${rc_abs} ${ARGN}
        COMMENT "Converting ${rc_name} to code page 1252"
        VERBATIM)
    target_sources(${target} PRIVATE ${converted})
    set_property(SOURCE ${converted} APPEND PROPERTY OBJECT_DEPENDS ${ARGN})
    target_include_directories(${target} PRIVATE ${rc_dir} ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# widl: IDL into a header, interface identifiers and, for a library block,
# a type library. Sets <name>_HEADER, <name>_IID and <name>_TLB.
set(WIDL_IDL_DIR /usr/include/wine/wine/windows)
set(WIDL_TLB_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
function(tarnwick_compile_idl name idl_file)
    get_filename_component(idl_abs ${idl_file} ABSOLUTE)
    get_filename_component(idl_base ${idl_file} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/idl)
    set(header ${out}/${idl_base}.h)
    set(iid ${out}/${idl_base}_i.c)
    set(tlb ${out}/${idl_base}.tlb)
    add_custom_command(
        OUTPUT ${header} ${iid} ${tlb}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND ${MINGW_WIDL} --win64 -I ${WIDL_IDL_DIR} -L ${WIDL_TLB_DIR} -I ${CMAKE_CURRENT_SOURCE_DIR}
                -h -H ${header} -u -U ${iid} -t -T ${tlb} ${idl_abs}
        DEPENDS ${idl_abs}
        COMMENT "Compiling ${idl_base}.idl"
        VERBATIM)
    add_custom_target(${name}_idl DEPENDS ${header} ${iid} ${tlb})
    set(${name}_HEADER ${header} PARENT_SCOPE)
    set(${name}_IID ${iid} PARENT_SCOPE)
    set(${name}_TLB ${tlb} PARENT_SCOPE)
    set(${name}_DIR ${out} PARENT_SCOPE)
endfunction()

# tarnwick_com_server(<target>): the DLL is an in-process COM server that the
# run and test scripts register in the Wine prefix (listed in com-servers.txt).
function(tarnwick_com_server target)
    set_property(GLOBAL APPEND PROPERTY TARNWICK_COM_SERVERS "$<TARGET_FILE_NAME:${target}>")
endfunction()

function(tarnwick_write_com_server_list)
    get_property(servers GLOBAL PROPERTY TARNWICK_COM_SERVERS)
    list(JOIN servers "\n" content)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/com-servers.txt CONTENT "${content}\n")
endfunction()
