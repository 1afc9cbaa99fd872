# The compiler settings, the run-time layout, and one function for each kind of target.
#
# Every function takes the target's name, SOURCES and LINK (the libraries it uses). Includes are written
# from the project's root, so no target has include folders of its own.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

include_directories(${PROJECT_SOURCE_DIR})
add_compile_options(-fPIC -Wall -Wextra -Wno-missing-field-initializers $<$<BOOL:${VANTO_WERROR}>:-Werror>)
# Under clang the sanitizers' run time comes with the program, so a library cannot be complete without it.
if(NOT VANTO_FUZZ)
    add_link_options(LINKER:--no-undefined)
endif()
# Only the libraries that a target uses, with the linker's smaller tables: less for the loader at each start.
add_link_options(LINKER:-O1 LINKER:--as-needed)
# The relocations of addresses within a library in their packed form: each library's table of them is read
# once as it loads, and then stays in memory for as long as the editor runs.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" VANTO_HAS_PACKED_RELOCATIONS)
if(VANTO_HAS_PACKED_RELOCATIONS)
    add_link_options(LINKER:-z,pack-relative-relocs)
endif()
# What the editor loads is optimised as a whole when it is linked: each library, add-on and the program is one
# unit, which leaves out the code that nothing in it calls. Less code to map at each start and to keep resident.
# The static libraries carry machine code as well, so that tests and tools link them as they are, without
# optimising the same code again in each of them.
option(VANTO_LINK_TIME_OPTIMISATION "Optimise what the editor loads as a whole when it is linked" OFF)
if(VANTO_LINK_TIME_OPTIMISATION)
    include(CheckIPOSupported)
    check_ipo_supported(RESULT VANTO_HAS_LINK_TIME_OPTIMISATION OUTPUT why LANGUAGES CXX)
    if(NOT VANTO_HAS_LINK_TIME_OPTIMISATION)
        message(WARNING "Linked without link-time optimisation: ${why}")
        set(VANTO_LINK_TIME_OPTIMISATION OFF)
    endif()
endif()
if(VANTO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()
if(VANTO_FUZZ)
    # Coverage for libFuzzer everywhere; only the fuzzer program links its main.
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()

# The build tree and the installed tree have the same layout.
set(VANTO_PROGRAM_SUBDIR bin)
set(VANTO_CORE_SUBDIR lib/vanto-editor)                # the core and the platform libraries
set(VANTO_EDITORS_SUBDIR ${VANTO_CORE_SUBDIR}/editors) # the shell and the add-ons
set(VANTO_CORE_DIR ${PROJECT_BINARY_DIR}/${VANTO_CORE_SUBDIR})
set(VANTO_EDITORS_DIR ${PROJECT_BINARY_DIR}/${VANTO_EDITORS_SUBDIR})
set(VANTO_DEFINITIONS_DIR ${VANTO_CORE_DIR}/VTEDITOR/VANTO-ZEPHQZ)

# Builds everything that the editor loads at run time.
add_custom_target(vanto_runtime)

# vanto_add_precompiled_header(<name> <header> <libraries>...): a header that other targets reuse.
function(vanto_add_precompiled_header name header)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE <${header}>)
endfunction()

vanto_add_precompiled_header(vanto_pch cmake/precompiled.h Qt6::Widgets Threads::Threads)

# _vanto_optimise_whole(<name> SHIPPED|STATIC|TOOL): how the target takes part in link-time optimisation.
function(_vanto_optimise_whole name how)
    if(NOT VANTO_LINK_TIME_OPTIMISATION)
        return()
    endif()
    if(how STREQUAL "TOOL")
        target_link_options(${name} PRIVATE -fno-lto)
        return()
    endif()
    set_target_properties(${name} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ON)
    if(how STREQUAL "STATIC")
        target_compile_options(${name} PRIVATE -ffat-lto-objects)
    else()
        # A false alarm inside Qt's hash tables, seen only once their code is inlined across files.
        target_link_options(${name} PRIVATE -Wno-alloc-size-larger-than)
    endif()
endfunction()
_vanto_optimise_whole(vanto_pch STATIC)

# NO_QT is for targets that use the standard library alone.
function(_vanto_set_up name)
    cmake_parse_arguments(arg "NO_QT" "PCH;FILE" "SOURCES;LINK" ${ARGN})
    target_sources(${name} PRIVATE ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_LINK} Threads::Threads)
    if(arg_FILE)
        set_target_properties(${name} PROPERTIES OUTPUT_NAME ${arg_FILE} PREFIX "")
    endif()
    if(arg_NO_QT)
        return()
    endif()
    if(NOT arg_PCH)
        set(arg_PCH vanto_pch)
    endif()
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    target_precompile_headers(${name} REUSE_FROM ${arg_PCH})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF DEFINE_SYMBOL "")
endfunction()

function(_vanto_ship name subdir)
    file(RELATIVE_PATH to_core ${PROJECT_BINARY_DIR}/${subdir} ${VANTO_CORE_DIR})
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${subdir}
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${subdir}
        INSTALL_RPATH "$ORIGIN/${to_core}"
        # The build's own search path would end in an empty entry, which is the working folder.
        BUILD_WITH_INSTALL_RPATH ON)
    install(TARGETS ${name} DESTINATION ${subdir})
    _vanto_optimise_whole(${name} SHIPPED)
endfunction()

function(vanto_add_static_library name)
    add_library(${name} STATIC)
    _vanto_set_up(${name} ${ARGN})
    _vanto_optimise_whole(${name} STATIC)
endfunction()

# A shared library beside the core. FILE is its file name without ".so".
function(vanto_add_shared_library name)
    add_library(${name} SHARED)
    _vanto_set_up(${name} ${ARGN})
    _vanto_ship(${name} ${VANTO_CORE_SUBDIR})
endfunction()

# A library that is loaded at run time: the shell or an add-on. FILE is its file name without ".so".
function(vanto_add_plugin name)
    add_library(${name} MODULE)
    _vanto_set_up(${name} ${ARGN})
    _vanto_ship(${name} ${VANTO_EDITORS_SUBDIR})
    add_dependencies(vanto_runtime ${name})
endfunction()

# A program that users run.
function(vanto_add_program name)
    add_executable(${name})
    _vanto_set_up(${name} ${ARGN})
    _vanto_ship(${name} ${VANTO_PROGRAM_SUBDIR})
endfunction()

# A program that only the build or a developer runs.
function(vanto_add_tool name)
    add_executable(${name})
    _vanto_set_up(${name} ${ARGN})
    _vanto_optimise_whole(${name} TOOL)
endfunction()
