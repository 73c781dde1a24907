# Warnings shared by every target of the project.
add_library(didivov_warnings INTERFACE)
target_compile_options(didivov_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter
    # A unity batch includes the sources, so their anonymous-namespace types count as from a header.
    $<$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>:-Wno-subobject-linkage>)

# didivov_program_file(<path> COMMAND <command...> DEPENDS <files...> [COMMENT <text>]): the file <path>
# of the program folder, which COMMAND writes into the generated program folder
# (DIDIVOV_GENERATED_DIR) and the build then copies into build/bin. Both are the command's outputs, so
# that what the program writes into build/bin neither reaches the generated folder nor makes the
# build run again.
function(didivov_program_file path)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "COMMENT" "COMMAND;DEPENDS")
    add_custom_command(OUTPUT "${DIDIVOV_GENERATED_DIR}/${path}" "${DIDIVOV_BIN_DIR}/${path}"
        COMMAND ${ARG_COMMAND}
        COMMAND ${CMAKE_COMMAND} -E copy "${DIDIVOV_GENERATED_DIR}/${path}" "${DIDIVOV_BIN_DIR}/${path}"
        DEPENDS ${ARG_DEPENDS} COMMENT "${ARG_COMMENT}" VERBATIM)
endfunction()

# didivov_generated_link(<target> [<folder>]): after each link, the target's file in build/bin
# (in <folder> of it) is also in the generated program folder, as a hard link: no program is
# copied on every link, and the program never writes its own programs and libraries.
function(didivov_generated_link target)
    set(folder "${DIDIVOV_GENERATED_DIR}")
    if(ARGC GREATER 1)
        string(APPEND folder "/${ARGV1}")
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
        COMMAND ${CMAKE_COMMAND} -E create_hardlink "$<TARGET_FILE:${target}>"
                "${folder}/$<TARGET_FILE_NAME:${target}>"
        VERBATIM)
endfunction()

# didivov_library(<name> <folder-alias> SOURCES ... [PCH core|widgets])
# One library target per source folder, with an alias didivov::<folder-alias>; with PCH it takes the
# shared precompiled header of that name (didivov_shared_pchs).
function(didivov_library name alias)
    cmake_parse_arguments(ARG "SHARED" "" "SOURCES;PCH" ${ARGN})
    if(ARG_SHARED)
        add_library(${name} SHARED ${ARG_SOURCES})
    else()
        add_library(${name} STATIC ${ARG_SOURCES})
    endif()
    add_library(didivov::${alias} ALIAS ${name})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE didivov_warnings)
    if(ARG_PCH)
        target_precompile_headers(${name} REUSE_FROM didivov_pch_${ARG_PCH})
    endif()
endfunction()

# The precompiled headers of the libraries, one for those on Qt Core and one for those on Qt Widgets,
# each made once and reused by every library naming it: a header of its own cost a library more to
# make (GCC writes 120 MB) than it saved the library's few unity batches. The owners are libraries
# like the others, so that the header is made with the libraries' flags.
function(didivov_shared_pchs)
    foreach(kind core widgets)
        add_library(didivov_pch_${kind} STATIC "${PROJECT_SOURCE_DIR}/cmake/PchOwner.cpp")
        target_link_libraries(didivov_pch_${kind} PRIVATE didivov_warnings)
        set_target_properties(didivov_pch_${kind} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
    endforeach()
    target_link_libraries(didivov_pch_core PRIVATE Qt6::Core)
    target_precompile_headers(didivov_pch_core PRIVATE <QString> <QStringList> <QVariant> <QList>)
    target_link_libraries(didivov_pch_widgets PRIVATE Qt6::Widgets)
    target_precompile_headers(didivov_pch_widgets PRIVATE <QString> <QStringList> <QVariant> <QWidget>)
endfunction()

# The precompiled header of every test executable, made once and reused by each: one per executable
# cost a compile and 120 MB of disk each. Its owner is a test-like executable, so that the flags the
# header is made with are those of the tests.
function(didivov_test_pch)
    add_executable(didivov_test_pch "${PROJECT_SOURCE_DIR}/cmake/TestPch.cpp")
    target_link_libraries(didivov_test_pch PRIVATE Qt6::Core GTest::gtest didivov_warnings)
    set_target_properties(didivov_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
                                                      AUTOMOC OFF)
    target_precompile_headers(didivov_test_pch PRIVATE <gtest/gtest.h> <QString>)
endfunction()

# didivov_test(<name> SOURCES ... LIBS ... [DEFINITIONS ...] [SCREENS <width>x<height>... [SHARDS <n>]]): one
# GoogleTest executable, registered with CTest as "<name>.<suite>.<test>" (or as "<name>" without
# DIDIVOV_TEST_EACH_CASE), so that "ctest -R <name>" selects one executable's tests. With SCREENS the
# tests run once on each screen, a virtual one of its own under a window manager
# (tests/tools/WithWindowManager.sh), registered as "<name>.<screen>.<suite>.<test>" (or
# "<name>.<screen>"). With SHARDS <n> as well, each screen's cases are dealt among n processes,
# "<name>.<screen>.<i>of<n>": starting a screen, its window manager and the program costs more than
# most of these cases, and the shards, longest of all tests, are started first. COST <n> orders an
# executable that runs as one test (without DIDIVOV_TEST_EACH_CASE) among the others: a fresh build
# has no times of its own, and one of the longest started last runs on alone while the others idle.
function(didivov_test name)
    cmake_parse_arguments(ARG "" "SHARDS;COST" "SOURCES;LIBS;DEFINITIONS;SCREENS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} didivov::testsupport GTest::gtest GTest::gtest_main
                                          didivov_warnings)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    if(NOT DIDIVOV_TEST_OBJECTS)
        target_precompile_headers(${name} REUSE_FROM didivov_test_pch)
    endif()
    if(ARG_DEFINITIONS)
        target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
    endif()
    # The build's folders (tests/support/BuildFolders.h): the tests' code holds none of them.
    set(environment "QT_QPA_PLATFORM=offscreen;DIDIVOV_BIN_DIR=${DIDIVOV_GENERATED_DIR}"
                    "DIDIVOV_TEST_DIR=${CMAKE_BINARY_DIR}/tests")
    if(ARG_SCREENS)
        set(launcher bash "${PROJECT_SOURCE_DIR}/tests/tools/WithWindowManager.sh")
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
        foreach(screen IN LISTS ARG_SCREENS)
            if(ARG_SHARDS)
                math(EXPR last "${ARG_SHARDS} - 1")
                foreach(index RANGE ${last})
                    math(EXPR number "${index} + 1")
                    set(test ${name}.${screen}.${number}of${ARG_SHARDS})
                    add_test(NAME ${test} COMMAND ${launcher} $<TARGET_FILE:${name}>)
                    set_tests_properties(${test} PROPERTIES COST 10000 ENVIRONMENT
                        "${environment};DIDIVOV_SCREEN=${screen};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
                endforeach()
            elseif(DIDIVOV_TEST_EACH_CASE)
                # One value only: the discovery passes a list on as separate properties. The launcher
                # sets the platform, and the program folder has its default.
                gtest_discover_tests(${name} TEST_PREFIX "${name}.${screen}." DISCOVERY_MODE PRE_TEST
                                     PROPERTIES ENVIRONMENT "DIDIVOV_SCREEN=${screen}")
            else()
                add_test(NAME ${name}.${screen} COMMAND ${launcher} $<TARGET_FILE:${name}>)
                set_tests_properties(${name}.${screen} PROPERTIES
                                     ENVIRONMENT "${environment};DIDIVOV_SCREEN=${screen}")
            endif()
        endforeach()
    elseif(DIDIVOV_TEST_EACH_CASE)
        gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
                             PROPERTIES ENVIRONMENT "${environment}")
    else()
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
        if(ARG_COST)
            set_tests_properties(${name} PROPERTIES COST ${ARG_COST})
        endif()
    endif()
endfunction()

# didivov_drop_idle_automoc(): Qt's moc step of a target runs before its compilation and adds a
# compiled file of its own; targets none of whose files declares a Q_OBJECT, Q_GADGET or
# Q_NAMESPACE (the tests, tools and benchmarks) go without it. Called once all targets exist.
function(didivov_drop_idle_automoc)
    didivov_targets_under("${CMAKE_SOURCE_DIR}" targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(automoc ${target} AUTOMOC)
        get_target_property(autouic ${target} AUTOUIC)
        if(NOT automoc AND NOT autouic)
            continue()
        endif()
        get_target_property(sourceDir ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        set(idle TRUE)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<TARGET_OBJECTS:")
                continue()
            endif()
            # Generated or Qt resource and form sources: leave the target as it is.
            if(source MATCHES "^\\$<" OR source MATCHES "\\.(qrc|ui)$")
                set(idle FALSE)
                break()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${sourceDir}" NORMALIZE OUTPUT_VARIABLE file)
            set(files "${file}")
            if(file MATCHES "\\.cpp$")
                string(REGEX REPLACE "\\.cpp$" ".h" header "${file}")
                list(APPEND files "${header}")
            endif()
            foreach(file IN LISTS files)
                if(EXISTS "${file}")
                    file(STRINGS "${file}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#include \"[^\"]*\\.moc\""
                         LIMIT_COUNT 1)
                    if(hits)
                        set(idle FALSE)
                        break()
                    endif()
                endif()
            endforeach()
            if(NOT idle)
                break()
            endif()
        endforeach()
        if(idle)
            set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
        endif()
    endforeach()
endfunction()

# didivov_targets_under(<folder> <variable>): the targets defined in the source folder and below it.
function(didivov_targets_under folder variable)
    set(dirs "${folder}")
    set(targets)
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(sub DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
        get_property(own DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
        list(APPEND dirs ${sub})
        list(APPEND targets ${own})
    endwhile()
    set(${variable} "${targets}" PARENT_SCOPE)
endfunction()

# The tests' own code (the folder tests/: test executables, their support libraries, the programs
# they start and the test plug-ins) is compiled alike in every build, with no path of a build in it
# (tests/CMakeLists.txt). So a build told by DIDIVOV_TEST_OBJECTS_FROM another build folder of these
# sources, built before it, links that build's test objects instead of compiling the code again:
# run.sh's sanitizer build takes the plain build's, two fifths of its compile time.

# didivov_test_objects_source(): DIDIVOV_TEST_OBJECTS, the folder of the object lists of the build
# named by DIDIVOV_TEST_OBJECTS_FROM where its tests' code is compiled as this build would compile
# it; empty otherwise (the tests' code is compiled here), with a warning where one was named.
# Called in the folder tests/, where the tests' compile options are set.
function(didivov_test_objects_source)
    set(DIDIVOV_TEST_OBJECTS "" PARENT_SCOPE)
    if(NOT DIDIVOV_TEST_OBJECTS_FROM)
        return()
    endif()
    set(from "${DIDIVOV_TEST_OBJECTS_FROM}")
    set(why)
    if(NOT EXISTS "${from}/CMakeCache.txt" OR NOT EXISTS "${from}/tests/objects/targets")
        set(why "it is no build folder of these tests")
    else()
        load_cache("${from}" READ_WITH_PREFIX from_ CMAKE_HOME_DIRECTORY CMAKE_CXX_COMPILER
                   DIDIVOV_TEST_CODE_FLAGS)
        get_filename_component(home "${from_CMAKE_HOME_DIRECTORY}" REALPATH)
        get_filename_component(source "${PROJECT_SOURCE_DIR}" REALPATH)
        if(NOT home STREQUAL source)
            set(why "it builds ${from_CMAKE_HOME_DIRECTORY}")
        elseif(NOT from_CMAKE_CXX_COMPILER STREQUAL CMAKE_CXX_COMPILER)
            set(why "it compiles with ${from_CMAKE_CXX_COMPILER}")
        elseif(NOT from_DIDIVOV_TEST_CODE_FLAGS STREQUAL DIDIVOV_TEST_CODE_FLAGS)
            set(why "it compiles the tests' code with \"${from_DIDIVOV_TEST_CODE_FLAGS}\"")
        endif()
    endif()
    if(why)
        message(WARNING "The tests' code is compiled here, not taken from ${from}: ${why}.")
        return()
    endif()
    set(DIDIVOV_TEST_OBJECTS "${from}/tests/objects" PARENT_SCOPE)
endfunction()

# didivov_share_test_objects(): every build lists in <build>/tests/objects, for each target of the
# tests' code, the objects it compiles and the definitions they are compiled with. With
# DIDIVOV_TEST_OBJECTS the targets link the listed objects of that build instead; before they link,
# a check fails the build where those were compiled with other definitions than this build gives
# them (a path of that build compiled in). Called once the targets of the folder tests/ exist.
function(didivov_share_test_objects)
    didivov_targets_under("${PROJECT_SOURCE_DIR}/tests" all)
    set(targets)
    foreach(target IN LISTS all)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$"
           AND NOT target STREQUAL "didivov_test_pch")
            list(APPEND targets ${target})
        endif()
    endforeach()
    set(own "${CMAKE_BINARY_DIR}/tests/objects")
    string(REPLACE ";" "\n" lines "${targets}")
    file(CONFIGURE OUTPUT "${own}/targets" CONTENT "${lines}\n")
    foreach(target IN LISTS targets)
        # Qt Test's data folder of a test, as the source folder: the same for every build.
        get_target_property(sourceDir ${target} SOURCE_DIR)
        set_target_properties(${target} PROPERTIES QT_TESTCASE_BUILDDIR "${sourceDir}")
        # QT_NO_DEBUG, which Qt gives every build but the debug one, is undefined for the tests' code.
        file(GENERATE OUTPUT "${own}/${target}.definitions" CONTENT
             "$<JOIN:$<FILTER:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>,EXCLUDE,^QT_NO_DEBUG$>,\n>\n")
    endforeach()
    if(NOT DIDIVOV_TEST_OBJECTS)
        foreach(target IN LISTS targets)
            file(GENERATE OUTPUT "${own}/${target}.objects" CONTENT "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
        endforeach()
        return()
    endif()

    set(checked "${own}/definitions.checked")
    add_custom_target(didivov_test_definitions DEPENDS "${checked}")
    set(compared "${own}/targets" "${PROJECT_SOURCE_DIR}/cmake/SameTestDefinitions.cmake")
    foreach(target IN LISTS targets)
        if(NOT EXISTS "${DIDIVOV_TEST_OBJECTS}/${target}.objects")
            message(FATAL_ERROR "${DIDIVOV_TEST_OBJECTS_FROM} has not compiled ${target}: build it first, or "
                                "set DIDIVOV_TEST_OBJECTS_FROM empty to compile the tests' code here.")
        endif()
        list(APPEND compared "${own}/${target}.definitions" "${DIDIVOV_TEST_OBJECTS}/${target}.definitions")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                     "${DIDIVOV_TEST_OBJECTS}/${target}.objects")
        file(STRINGS "${DIDIVOV_TEST_OBJECTS}/${target}.objects" objects)
        set_source_files_properties(${objects} TARGET_DIRECTORY ${target} PROPERTIES EXTERNAL_OBJECT ON
                                    GENERATED ON)
        set_target_properties(${target} PROPERTIES SOURCES "${objects}" LINKER_LANGUAGE CXX
                              AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        add_dependencies(${target} didivov_test_definitions)
    endforeach()
    add_custom_command(OUTPUT "${checked}"
        COMMAND ${CMAKE_COMMAND} "-DFROM=${DIDIVOV_TEST_OBJECTS}" "-DOWN=${own}" "-DCHECKED=${checked}"
                -P "${PROJECT_SOURCE_DIR}/cmake/SameTestDefinitions.cmake"
        DEPENDS ${compared}
        COMMENT "Comparing the definitions of the tests' code with those of ${DIDIVOV_TEST_OBJECTS_FROM}"
        VERBATIM)
endfunction()
