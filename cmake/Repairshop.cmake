# Shared helpers for the project's targets: warnings, module libraries and test programs.

find_package(PkgConfig REQUIRED)

function(repairshop_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
        -Wno-missing-field-initializers)  # designated initializers leave the rest at their defaults on purpose
    if(REPAIRSHOP_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# repairshop_module(<target> DIRS <dir>... [PUBLIC <libs>...] [PRIVATE <libs>...])
# A static library made of every .cpp under the given folders (relative to the current source dir),
# so that adding a file never needs a CMake edit. A folder without sources gives an INTERFACE target.
function(repairshop_module target)
    cmake_parse_arguments(ARG "" "" "DIRS;PUBLIC;PRIVATE" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
        repairshop_warnings(${target})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${target} INTERFACE ${ARG_PUBLIC})
    endif()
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
