# Shared helpers for the project's targets: warnings, module libraries and test programs.

find_package(PkgConfig REQUIRED)

function(repairshop_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
        -Wno-missing-field-initializers)  # designated initializers leave the rest at their defaults on purpose
    if(REPAIRSHOP_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# The floors (cmake/floors.txt): REPAIRSHOP_MODULES lists the module folders bottom first, and
# REPAIRSHOP_FLOOR_<folder> is the number of each one's floor.
file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/floors.txt" floor_lines)
set(REPAIRSHOP_MODULES "")
set(floor_number 0)
foreach(line IN LISTS floor_lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
        continue()
    endif()
    string(REGEX REPLACE "^[^:]*:" "" folders "${line}")
    separate_arguments(folders)
    foreach(folder IN LISTS folders)
        list(APPEND REPAIRSHOP_MODULES ${folder})
        set(REPAIRSHOP_FLOOR_${folder} ${floor_number})
    endforeach()
    math(EXPR floor_number "${floor_number} + 1")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/floors.txt")

# The target of a module folder: engine/core -> eng_core, game/model/modules -> game_model_modules; a
# tree's own top folder (engine, content) -> eng_top, content_top.
function(repairshop_module_target folder out)
    string(REGEX REPLACE "^engine" "eng" name "${folder}")
    string(REPLACE "/" "_" name "${name}")
    if(NOT folder MATCHES "/")
        set(name "${name}_top")
    endif()
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# Links `folder` (part of the module `module`) into an include tree at `dst`: whole when no other module
# lies inside it, else entry by entry, leaving out the folders that are modules of their own.
function(_repairshop_link_folder folder dst)
    set(nested FALSE)
    foreach(other IN LISTS REPAIRSHOP_MODULES)
        if(other MATCHES "^${folder}/")
            set(nested TRUE)
        endif()
    endforeach()
    if(NOT nested)
        get_filename_component(parent "${dst}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${dst}" SYMBOLIC)
        return()
    endif()
    file(MAKE_DIRECTORY "${dst}")
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${PROJECT_SOURCE_DIR}/${folder}"
        "${PROJECT_SOURCE_DIR}/${folder}/*")
    foreach(entry IN LISTS entries)
        if("${folder}/${entry}" IN_LIST REPAIRSHOP_MODULES)
            continue()
        endif()
        if(IS_DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}/${entry}")
            _repairshop_link_folder("${folder}/${entry}" "${dst}/${entry}")
        else()
            file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}/${entry}" "${dst}/${entry}" SYMBOLIC)
        endif()
    endforeach()
endfunction()

# repairshop_module(<folder> [PUBLIC <libs>...] [PRIVATE <libs>...])
# The module of a folder of cmake/floors.txt: a static library of every .cpp under it (those of the
# modules inside it left out), so that adding a file never needs a CMake edit. It links every module
# on the floors below and compiles against an include tree of its own under the build folder, made of
# its own folder and theirs, so that an include that goes up a floor or sideways does not build. A
# folder without sources gives an INTERFACE target.
function(repairshop_module folder)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
    if(NOT DEFINED REPAIRSHOP_FLOOR_${folder})
        message(FATAL_ERROR "${folder} is on no floor of cmake/floors.txt")
    endif()
    repairshop_module_target(${folder} target)
    set(floor ${REPAIRSHOP_FLOOR_${folder}})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    set(below "")
    set(tree "${PROJECT_BINARY_DIR}/include-trees/${target}")
    file(REMOVE_RECURSE "${tree}")
    foreach(other IN LISTS REPAIRSHOP_MODULES)
        if(other MATCHES "^${folder}/")
            list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${other}/")
        endif()
        if(REPAIRSHOP_FLOOR_${other} LESS floor)
            repairshop_module_target(${other} other_target)
            list(APPEND below ${other_target})
        endif()
        if(REPAIRSHOP_FLOOR_${other} LESS floor OR other STREQUAL folder)
            _repairshop_link_folder(${other} "${tree}/${other}")
        endif()
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PRIVATE "${tree}")
        target_link_libraries(${target} PUBLIC ${below} ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
        repairshop_warnings(${target})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${below} ${ARG_PUBLIC})
    endif()
endfunction()

# repairshop_modules_under(<aggregate> <root>)
# Every module of the floors under <root> (those not made yet), and an INTERFACE target <aggregate>
# that links them all and gives its users (the app, tests, benchmarks) the project root to include from.
function(repairshop_modules_under aggregate root)
    set(all "")
    foreach(folder IN LISTS REPAIRSHOP_MODULES)
        if(folder STREQUAL root OR folder MATCHES "^${root}/")
            repairshop_module_target(${folder} target)
            if(NOT TARGET ${target})
                repairshop_module(${folder})
            endif()
            list(APPEND all ${target})
        endif()
    endforeach()
    add_library(${aggregate} INTERFACE)
    target_link_libraries(${aggregate} INTERFACE ${all})
    target_include_directories(${aggregate} INTERFACE "${PROJECT_SOURCE_DIR}")
endfunction()

# repairshop_test(<target> DIRS <dir>... LIBS <libs>... [ENV <VAR=value>...] [SERIAL] [SLOW <gtest filter>])
# One GoogleTest program per folder of tests; its cases are listed for CTest when CTest runs. Cases that
# match the SLOW filter carry the label "slow", so that a quick run can leave them out (ctest -LE slow).
function(repairshop_test target)
    cmake_parse_arguments(ARG "SERIAL" "SLOW" "DIRS;LIBS;ENV" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources} "${PROJECT_SOURCE_DIR}/app/KeepGlDriverLoaded.cpp")
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
    repairshop_warnings(${target})
    # Come after the preset's flags, so that the sanitizer preset can build the tests' own sources
    # unoptimised (half the compile time) while the game code they exercise stays optimised.
    separate_arguments(test_flags UNIX_COMMAND "${REPAIRSHOP_TEST_CXX_FLAGS}")
    target_compile_options(${target} PRIVATE ${test_flags})
    # The environment goes in front of the program's command line: a list handed to the test
    # discovery's PROPERTIES loses its separators, so only its first entry would reach the tests.
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${REPAIRSHOP_TEST_ENV};${ARG_ENV}")
    # SERIAL: tests that talk to a real server in wall time, which a crowded machine would starve.
    set(serial FALSE)
    if(ARG_SERIAL)
        set(serial TRUE)
    endif()
    if(ARG_SLOW)
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_FILTER "-${ARG_SLOW}"
            WORKING_DIRECTORY "${PROJECT_BINARY_DIR}" PROPERTIES RUN_SERIAL ${serial})
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_FILTER "${ARG_SLOW}"
            WORKING_DIRECTORY "${PROJECT_BINARY_DIR}" PROPERTIES RUN_SERIAL ${serial} LABELS slow)
    else()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
            WORKING_DIRECTORY "${PROJECT_BINARY_DIR}" PROPERTIES RUN_SERIAL ${serial})
    endif()
endfunction()
