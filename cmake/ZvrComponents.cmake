set(ZVR_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# One call per component and per test; what a target uses is listed in its own file.

# zvr_add_component(Name SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...] [INCLUDES ...])
# Builds the static library ZVR::Name. The component's folder, and any INCLUDES
# (relative to it), are its public include directories.
#
# Components form layers: a component may depend only on components added before it
# (src/CMakeLists.txt adds them lowest first), so configuration stops at a dependency
# that points up and no cycle can be added. Include directories come only from the
# component itself and what it declares, so an undeclared include does not compile.
function(zvr_add_component name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS;INCLUDES" ${ARGN})
    set(target zvr_${name})
    zvr_check_layering(${name} ${ARG_DEPENDS} ${ARG_PRIVATE_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY ZVR_COMPONENTS ${name})
    add_library(${target} STATIC ${ARG_SOURCES})
    add_library(ZVR::${name} ALIAS ${target})
    set(includes ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(dir IN LISTS ARG_INCLUDES)
        list(APPEND includes ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    endforeach()
    target_include_directories(${target} PUBLIC ${includes})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    if(ZVR_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${ZVR_UNITY_BATCH_SIZE})
    endif()
    zvr_set_warnings(${target})
    if(ARG_SOURCES MATCHES "\\.cpp(;|$)")
        zvr_precompile_headers(${target})
    endif()
    # Each source includes its own header's moc output, so the moc collection holds only the
    # headers without a source. It keeps the precompiled headers: an empty collection loads
    # them in 0.05 s, while one moc output parses its header's Qt includes in several seconds.
endfunction()

# A component's sources compile in batches: a batch of eight costs about a third of its
# files compiled one by one, since each file otherwise parses the same Qt headers and
# instantiates the same templates again, and a batch of sixteen a fifth less again.
# File-local names must therefore be unique within a component.
option(ZVR_UNITY_BUILD "Compile each component's sources in batches" ON)
set(ZVR_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per batch of a component")

# The Qt headers nearly every file includes, parsed once per target instead of once per file.
option(ZVR_PCH "Precompile the common Qt headers" ON)
set(ZVR_PCH_HEADERS
    <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDebug> <QtCore/QDir> <QtCore/QFile>
    <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QJsonArray> <QtCore/QJsonDocument>
    <QtCore/QJsonObject> <QtCore/QList> <QtCore/QLoggingCategory> <QtCore/QMap>
    <QtCore/QMetaObject> <QtCore/QMutex> <QtCore/QObject> <QtCore/QPointer> <QtCore/QSet>
    <QtCore/QSettings> <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer> <QtCore/QUrl>
    <QtCore/QVariant> <functional> <memory>)
# Two precompiled sets serve every component, whichever fits: the common Qt headers, and
# those with the graphical modules' main headers for a target that reaches Qt Quick (it has
# Gui, Network, Qml and Quick through it). A set per component costs more to build than its
# few files save. The headers read no macro that differs between components. Targets are
# given theirs at the end of the configuration, when their libraries are known.
set(ZVR_PCH_QUICK_HEADERS
    <QtGui/QGuiApplication> <QtGui/QColor> <QtGui/QImage> <QtNetwork/QNetworkAccessManager>
    <QtNetwork/QTcpSocket> <QtNetwork/QUdpSocket> <QtQml/QQmlEngine> <QtQml/QQmlComponent>
    <QtQml/QQmlContext> <QtQuick/QQuickItem> <QtQuick/QQuickWindow>)
# The Qt modules those headers come from; their folders, not their libraries, so the set
# defines none of the modules' macros.
set(ZVR_PCH_QUICK_MODULES Gui Network Qml QmlIntegration QmlModels Quick)
function(zvr_precompile_headers target)
    if(ZVR_PCH)
        set_property(GLOBAL APPEND PROPERTY ZVR_LIB_PCH_USERS ${target})
    endif()
endfunction()

# The target carrying a precompiled set of component headers (zvr_LibPch, zvr_LibQuickPch).
function(zvr_lib_pch_target pch_target)
    if(TARGET ${pch_target})
        return()
    endif()
    set(source ${CMAKE_BINARY_DIR}/${pch_target}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// Carries the components' precompiled headers.\n")
    endif()
    # A static library linking QtCore, so it is compiled with the components' flags.
    add_library(${pch_target} STATIC ${source})
    target_link_libraries(${pch_target} PRIVATE Qt6::Core)
    set_target_properties(${pch_target} PROPERTIES AUTOMOC OFF)
    zvr_set_warnings(${pch_target})
    set(headers ${ZVR_PCH_HEADERS})
    if(pch_target STREQUAL "zvr_LibQuickPch")
        list(APPEND headers ${ZVR_PCH_QUICK_HEADERS})
        zvr_pch_module_folders(${pch_target})
    endif()
    target_precompile_headers(${pch_target} PRIVATE ${headers})
    zvr_build_pch_apart(${pch_target})
    zvr_skip_moc_of_pch(${pch_target})
endfunction()

function(zvr_pch_module_folders pch_target)
    foreach(module IN LISTS ZVR_PCH_QUICK_MODULES)
        target_include_directories(${pch_target} SYSTEM PRIVATE
            $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
endfunction()

# Whether TARGET links the Qt module QT_TARGET (Qt6::Core, Qt6::Quick), directly or through
# its libraries.
function(zvr_reaches target qt_target out)
    set(key ZVR_REACHES_${qt_target}_${target})
    get_property(known GLOBAL PROPERTY ${key} SET)
    if(known)
        get_property(result GLOBAL PROPERTY ${key})
        set(${out} ${result} PARENT_SCOPE)
        return()
    endif()
    # Marked first, so a cycle among imported targets ends. A target met again inside a
    # cycle counts as not reaching it: at worst a target gets the smaller set.
    set_property(GLOBAL PROPERTY ${key} FALSE)
    set(result FALSE)
    if(target STREQUAL qt_target)
        set(result TRUE)
    elseif(TARGET ${target})
        get_target_property(aliased ${target} ALIASED_TARGET)
        get_target_property(imported ${target} IMPORTED)
        set(libraries "")
        if(aliased)
            set(libraries ${aliased})
        else()
            get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
            if(interface)
                list(APPEND libraries ${interface})
            endif()
            get_target_property(type ${target} TYPE)
            if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
                get_target_property(own ${target} LINK_LIBRARIES)
                if(own)
                    list(APPEND libraries ${own})
                endif()
            endif()
        endif()
        foreach(library IN LISTS libraries)
            if(library MATCHES "^\\$<LINK_ONLY:([^>$]+)>$")
                set(library ${CMAKE_MATCH_1})
            elseif(library MATCHES "[$<>]")
                continue()
            endif()
            string(REGEX REPLACE "^Qt::" "Qt6::" library "${library}")
            zvr_reaches(${library} ${qt_target} reaches)
            if(reaches)
                set(result TRUE)
                break()
            endif()
        endforeach()
    endif()
    set_property(GLOBAL PROPERTY ${key} ${result})
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Every target of the tree, folder by folder.
function(zvr_all_targets out)
    set(all "")
    set(dirs ${PROJECT_SOURCE_DIR})
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND dirs ${subdirs})
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        list(APPEND all ${targets})
    endwhile()
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# Whether TARGET has precompiled headers, its own or another target's.
function(zvr_has_pch target out)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# The components, the QML modules with their plugins, and the benchmarks take the set that
# fits them. The QML modules' generated registrations and plugins parse the Qml headers,
# which took most of their compile time.
function(zvr_assign_lib_pch)
    if(NOT ZVR_PCH)
        return()
    endif()
    get_property(users GLOBAL PROPERTY ZVR_LIB_PCH_USERS)
    set(quick_users "")
    zvr_all_targets(targets)
    foreach(target IN LISTS targets)
        get_target_property(uri ${target} QT_QML_MODULE_URI)
        if(NOT uri)
            continue()
        endif()
        get_target_property(plugin ${target} QT_QML_MODULE_PLUGIN_TARGET)
        foreach(candidate ${target} ${plugin} ${plugin}_init)
            if(TARGET ${candidate})
                zvr_has_pch(${candidate} has)
                if(NOT has)
                    list(APPEND users ${candidate})
                endif()
            endif()
        endforeach()
        # The compiled QML's loader includes the Qml private headers, which the Quick set
        # holds: 1.3 s a module without it, 0.3 s with it. It links only Qml, so it is
        # given the set by name.
        if(TARGET ${target}_qmlcache)
            zvr_has_pch(${target}_qmlcache has)
            if(NOT has)
                list(APPEND quick_users ${target}_qmlcache)
            endif()
        endif()
    endforeach()
    foreach(target IN LISTS quick_users)
        zvr_lib_pch_target(zvr_LibQuickPch)
        target_precompile_headers(${target} REUSE_FROM zvr_LibQuickPch)
    endforeach()
    list(REMOVE_DUPLICATES users)
    foreach(target IN LISTS users)
        # A target without Qt has neither its folders nor its compile options.
        zvr_reaches(${target} Qt6::Core qt)
        if(NOT qt)
            continue()
        endif()
        zvr_reaches(${target} Qt6::Quick quick)
        if(quick)
            set(pch zvr_LibQuickPch)
        else()
            set(pch zvr_LibPch)
        endif()
        zvr_lib_pch_target(${pch})
        target_precompile_headers(${target} REUSE_FROM ${pch})
    endforeach()
    # Test support compiled with the tests' options takes the tests' set.
    get_property(test_targets GLOBAL PROPERTY ZVR_TEST_OPTION_TARGETS)
    foreach(target IN LISTS test_targets)
        zvr_has_pch(${target} has)
        get_target_property(sources ${target} SOURCES)
        if(NOT has AND sources MATCHES "\\.cpp(;|$)" AND NOT target STREQUAL "zvr_TestPch")
            zvr_use_test_pch(${target})
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zvr_assign_lib_pch)

# A precompiled header gets a checksum of its inputs beside it (zvr-pch), which the cache
# hashes instead of its bytes, so the compiles using it hit the entries of a clone
# elsewhere: a clang header names the folders it was built in, and GCC writes different
# bytes on every run. A clang header is built outside the compile cache; GCC's through it.
function(zvr_build_pch_apart pch_target)
    find_program(ZVR_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
    find_program(ZVR_PYTHON3 python3 REQUIRED)
    set(launcher ${ZVR_TOOL_LAUNCHER} ${ZVR_PYTHON3} ${ZVR_CMAKE_DIR}/zvr-pch ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    if(ZVR_CCACHE_LAUNCHER AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        list(APPEND launcher --through ${ZVR_CCACHE_LAUNCHER})
    endif()
    set_target_properties(${pch_target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
endfunction()

# The precompiled header joins the sources of every target that reuses it, where AUTOMOC
# would run moc on it for nothing.
function(zvr_skip_moc_of_pch pch_target)
    get_target_property(dir ${pch_target} BINARY_DIR)
    foreach(lang cxx c)
        set_source_files_properties(${dir}/CMakeFiles/${pch_target}.dir/cmake_pch.h${lang}x
            PROPERTIES SKIP_AUTOMOC ON)
    endforeach()
endfunction()

# The include folders a component compiles with: its own, then those its component
# libraries give it, depth first in link order (what the compiler searches, less Qt's).
function(zvr_component_include_dirs target out)
    set(dirs "")
    set(seen ${target})
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(current STREQUAL target)
            get_target_property(own ${current} INCLUDE_DIRECTORIES)
        else()
            get_target_property(own ${current} INTERFACE_INCLUDE_DIRECTORIES)
        endif()
        foreach(dir IN LISTS own)
            if(dir AND NOT dir MATCHES "\\$<")
                list(APPEND dirs ${dir})
            endif()
        endforeach()
        get_target_property(libraries ${current} LINK_LIBRARIES)
        if(NOT libraries)
            set(libraries "")
        endif()
        set(next "")
        foreach(library IN LISTS libraries)
            if(library MATCHES "^\\$<LINK_ONLY:([^>$]+)>$")
                set(library ${CMAKE_MATCH_1})
            endif()
            if(NOT TARGET ${library})
                continue()
            endif()
            get_target_property(aliased ${library} ALIASED_TARGET)
            if(aliased)
                set(library ${aliased})
            endif()
            if(library MATCHES "^zvr_" AND NOT library IN_LIST seen)
                list(APPEND seen ${library})
                list(APPEND next ${library})
            endif()
        endforeach()
        list(PREPEND queue ${next})
    endwhile()
    list(REMOVE_DUPLICATES dirs)
    set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Writes zvr-components.json at the end of the configuration for SourceLayoutTest
# (test/CMake): each component in the order it was added, with its folder, its source files,
# its include folders and the components it links.
function(zvr_write_component_layout)
    get_property(components GLOBAL PROPERTY ZVR_COMPONENTS)
    set(entries "")
    foreach(name IN LISTS components)
        set(target zvr_${name})
        get_target_property(folder ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        set(files "")
        foreach(source IN LISTS sources)
            if(source MATCHES "\\$<")
                continue()
            endif()
            get_filename_component(source ${source} ABSOLUTE BASE_DIR ${folder})
            list(APPEND files "\"${source}\"")
        endforeach()
        zvr_component_include_dirs(${target} dirs)
        list(TRANSFORM dirs PREPEND "\"")
        list(TRANSFORM dirs APPEND "\"")
        # The components it links itself, public and private, as src/README.md's "Uses" names them.
        get_target_property(libraries ${target} LINK_LIBRARIES)
        set(uses "")
        foreach(library IN LISTS libraries)
            if(library MATCHES "^\\$<LINK_ONLY:([^>$]+)>$")
                set(library ${CMAKE_MATCH_1})
            endif()
            # One match at a time: a failed match clears CMAKE_MATCH_1.
            string(REGEX REPLACE "^(ZVR::|zvr_)" "" used "${library}")
            if(NOT used STREQUAL library)
                list(APPEND uses "\"${used}\"")
            endif()
        endforeach()
        list(REMOVE_DUPLICATES uses)
        list(JOIN files ", " files)
        list(JOIN dirs ", " dirs)
        list(JOIN uses ", " uses)
        list(APPEND entries "  {\"name\": \"${name}\", \"folder\": \"${folder}\",\n   \"sources\": [${files}],\n   \"includes\": [${dirs}],\n   \"uses\": [${uses}]}")
    endforeach()
    list(JOIN entries ",\n" entries)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zvr-components.json
        CONTENT "{\"source_dir\": \"${PROJECT_SOURCE_DIR}\",\n \"components\": [\n${entries}\n]}\n" @ONLY)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zvr_write_component_layout)

# Fails configuration when one of the dependencies is a component (ZVR::X or zvr_X)
# that is not defined yet, that is one at or above this component's layer.
function(zvr_check_layering name)
    foreach(dep IN LISTS ARGN)
        if(dep MATCHES "^ZVR::(.+)$")
            set(dep_target zvr_${CMAKE_MATCH_1})
        elseif(dep MATCHES "^zvr_")
            set(dep_target ${dep})
        else()
            continue()
        endif()
        if(NOT TARGET ${dep_target})
            message(FATAL_ERROR
                "Component ${name} depends on ${dep}, which is not below it. Components may "
                "depend only on components added before them; see the layers in src/CMakeLists.txt.")
        endif()
    endforeach()
endfunction()

function(zvr_set_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-missing-field-initializers>)
endfunction()

# Test code is compiled without optimisation: it exercises the optimised components, and
# unoptimised it compiles in half the time, which is most of a cold build's cost.
function(zvr_set_test_options target)
    set_property(GLOBAL APPEND PROPERTY ZVR_TEST_OPTION_TARGETS ${target})
    zvr_set_warnings(${target})
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-O0>)
    if(NOT ZVR_PCH)
        # What the tests' precompiled header brings otherwise: the waits of TestWait.h.
        target_compile_options(${target} PRIVATE
            "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/test/Fixtures/TestWait.h>")
    endif()
    zvr_test_moc_launcher()
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${ZVR_TEST_MOC})
endfunction()

# Writes an executable shell script of the build folder (the tool wrappers), only when its
# text changes: it launches moc, rcc or the compiler, and a newer one makes every step it
# runs out of date.
function(zvr_write_script path body)
    file(WRITE ${path}.new "#!/bin/sh\n${body}\n")
    file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
    file(REMOVE ${path}.new)
    file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

# moc runs through a cache (zvr-moc-cache), so a clone in another folder, or a build after
# a clean, takes the moc output of an unchanged header instead of running moc again. Test
# code goes through zvr-test-moc inside it, which gives moc only Qt's include folders.
function(zvr_moc_wrapper var name)
    get_property(script GLOBAL PROPERTY ZVR_MOC_${name})
    if(NOT script)
        # The system's interpreter: a version manager's shim would cost its start-up on every call.
        find_program(ZVR_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
        find_program(ZVR_PYTHON3 python3 REQUIRED)
        get_target_property(real_moc Qt6::moc LOCATION)
        set(script ${CMAKE_BINARY_DIR}/${name})
        # moc is not given the compiler's own include folders (see zvr-moc-cache).
        set(skips "")
        foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
            string(APPEND skips " --skip-include ${dir}")
        endforeach()
        # -I -S: no site packages or user settings to look through on every call.
        set(command "${ZVR_PYTHON3} -I -S ${ZVR_CMAKE_DIR}/zvr-moc-cache${skips} ${PROJECT_SOURCE_DIR}")
        if(name STREQUAL "zvr-test-moc")
            string(APPEND command " ${ZVR_CMAKE_DIR}/zvr-test-moc")
        endif()
        zvr_write_script(${script} "${ZVR_TOOL_ENV}exec ${command} ${real_moc} \"$@\"")
        set_property(GLOBAL PROPERTY ZVR_MOC_${name} ${script})
    endif()
    set(${var} ${script} PARENT_SCOPE)
endfunction()

macro(zvr_test_moc_launcher)
    zvr_moc_wrapper(ZVR_TEST_MOC zvr-test-moc)
endmacro()

# At the end of the configuration every target that runs moc and has no moc of its own
# (components, QML modules and their plugins, fixtures, benchmarks) gets the cached one.
function(zvr_cache_moc_everywhere)
    if(NOT TARGET Qt6::moc)
        return()
    endif()
    zvr_moc_wrapper(moc zvr-moc)
    zvr_all_targets(targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        # The object libraries Qt adds for a module's resources and a plugin's import
        # compile generated code without a QObject: moc would only be started for nothing.
        if(type STREQUAL "OBJECT_LIBRARY" AND target MATCHES "(_resources_[0-9]+|plugin_init)$")
            set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        endif()
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc AND NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(own ${target} AUTOMOC_EXECUTABLE)
            if(NOT own)
                set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${moc})
            endif()
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zvr_cache_moc_everywhere)

# One precompiled set for every test: the components' sets, with QtTest's case and signal
# spy headers, which read no macro that differs between tests. (QtTest's main header does:
# it includes the GUI, network and widget parts by the modules a test links.)
function(zvr_test_pch_target)
    if(TARGET zvr_TestPch)
        return()
    endif()
    # An executable, so it is compiled with the tests' flags (position-independent
    # executable code).
    set(source ${CMAKE_BINARY_DIR}/zvr_TestPch.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "int main() { return 0; }\n")
    endif()
    add_executable(zvr_TestPch ${source})
    target_link_libraries(zvr_TestPch PRIVATE Qt6::Core)
    zvr_pch_module_folders(zvr_TestPch)
    zvr_set_test_options(zvr_TestPch)
    set_target_properties(zvr_TestPch PROPERTIES AUTOMOC OFF)
    # TestWait.h turns the tests' QTRY waits without a limit into waits for their state. It is
    # named through its folder: the header CMake writes, which every test compile reads, then
    # names no folder of this clone, and a clone elsewhere hits the same cache entries.
    target_include_directories(zvr_TestPch PRIVATE ${PROJECT_SOURCE_DIR}/test/Fixtures)
    target_precompile_headers(zvr_TestPch PRIVATE ${ZVR_PCH_HEADERS} <QtCore/QCoreApplication>
        <QtCore/QTemporaryDir> <QtTest/qtestcase.h> <QtTest/qsignalspy.h> ${ZVR_PCH_QUICK_HEADERS}
        <TestWait.h>)
    zvr_build_pch_apart(zvr_TestPch)
endfunction()

# A test target compiles with the tests' precompiled header, and finds TestWait.h as it does.
function(zvr_use_test_pch target)
    zvr_test_pch_target()
    target_precompile_headers(${target} REUSE_FROM zvr_TestPch)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/test/Fixtures)
endfunction()

option(ZVR_TEST_GROUPS "Compile the tests of a folder of test/ with its subfolders into one program" ON)
set(ZVR_TEST_PLACEHOLDER_SOURCE ${CMAKE_BINARY_DIR}/zvr_TestPlaceholder.cpp)
if(NOT EXISTS ${ZVR_TEST_PLACEHOLDER_SOURCE})
    file(WRITE ${ZVR_TEST_PLACEHOLDER_SOURCE} "// Stands for a test compiled into its folder's program.\n")
endif()

# The program that holds the grouped tests of the current folder: one per folder of test/,
# with its subfolders. Each program costs its moc run, its batches' fixed cost (about two
# seconds each, most of a small folder's compile) and its link; a program per subfolder
# cost a fifth of the tests' build.
# A subfolder whose tests bring resources generated there (qt_add_resources) sets the folder
# property ZVR_TEST_OWN_PROGRAM and keeps a program of its own, named after its path
# (Utilities_JsonTests): a folder's custom commands are written only for its own targets.
function(zvr_test_group_name out)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/test ${CMAKE_CURRENT_SOURCE_DIR})
    get_directory_property(own ZVR_TEST_OWN_PROGRAM)
    if(own)
        string(REPLACE "/" "_" name "${rel}")
    else()
        string(REGEX REPLACE "/.*" "" name "${rel}")
        set(rel ${name})
    endif()
    set_property(GLOBAL PROPERTY ZVR_TEST_GROUP_FOLDER_${name}Tests ${rel})
    set(${out} ${name}Tests PARENT_SCOPE)
endfunction()

# The source file holding a test's entry, when the test can join its folder's program: one
# of its source files has Qt's test main or ZVR_TEST_MAIN_FUNCTION, and none a main() of its
# own. Its other source files are shared support, compiled once into the program.
function(zvr_test_group_entry out sources)
    set(${out} "" PARENT_SCOPE)
    if(NOT ZVR_TEST_GROUPS OR NOT ZVR_PCH)
        return()
    endif()
    set(cpps ${sources})
    list(FILTER cpps INCLUDE REGEX "\\.cpp$")
    set(entry "")
    foreach(cpp IN LISTS cpps)
        get_filename_component(cpp ${cpp} ABSOLUTE)
        file(READ ${cpp} content)
        if(content MATCHES "int main\\(")
            return()
        endif()
        if(content MATCHES "(QTEST_(GUILESS_|APPLESS_)?MAIN|ZVR_[A-Z_]*TEST_MAIN|ZVR_TEST_MAIN_FUNCTION)\\(")
            if(entry)
                return()
            endif()
            set(entry ${cpp})
        endif()
    endforeach()
    set(${out} ${entry} PARENT_SCOPE)
endfunction()

# Creates the folder's program once, before its first member joins, which may be in a
# subfolder: the program is then written to the folder's own build folder all the same.
function(zvr_test_group_target group)
    if(TARGET ${group})
        return()
    endif()
    get_property(folder GLOBAL PROPERTY ZVR_TEST_GROUP_FOLDER_${group})
    add_executable(${group})
    set_target_properties(${group} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test/${folder})
    # Marks a test program: the map tiles then bring the test tile host (test/Fixtures).
    set_target_properties(${group} PROPERTIES ZVR_TEST_PROGRAM ON)
    target_link_libraries(${group} PRIVATE ZVR::TestGroupMain Qt6::Test)
    target_compile_definitions(${group} PRIVATE ZVR_TEST_GROUP)
    # Test files are many and small: batches of sixteen share the parsing of their headers.
    # Each test's main becomes a registered entry (the moc collection needs no such header).
    set_target_properties(${group} PROPERTIES AUTOMOC ON UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16
        UNITY_BUILD_CODE_BEFORE_INCLUDE "#include \"${PROJECT_SOURCE_DIR}/test/Fixtures/ZvrTestMain.h\"")
    zvr_set_test_options(${group})
    zvr_use_test_pch(${group})
    zvr_skip_moc_of_pch(zvr_TestPch)
    # At the end of the folder, when its subfolders have given their members everything. A
    # deferred call reads its arguments when it runs: the name goes in as text now.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}/test/${folder}]] CALL zvr_finish_test_group [[${group}]])")
endfunction()

# The properties of a member's source file that its own folder's CMakeLists may set; they
# are copied to the program's folder, where the program's sources are read.
set(ZVR_TEST_SOURCE_PROPERTIES SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS
    INCLUDE_DIRECTORIES SKIP_AUTOMOC SKIP_AUTOGEN HEADER_FILE_ONLY OBJECT_DEPENDS)

# At the end of the folder: what the folder's CMakeLists gave each member's placeholder
# target after zvr_add_test (definitions, include folders, libraries, sources,
# dependencies) moves to the program. A definition every member that has it gives the same
# value goes to the whole program; one members give different values stays on each
# member's source file, which then compiles apart from the batches.
function(zvr_finish_test_group group)
    get_property(members GLOBAL PROPERTY ZVR_TEST_GROUP_MEMBERS_${group})
    get_target_property(group_dir ${group} SOURCE_DIR)
    set(names "")
    foreach(member IN LISTS members)
        get_target_property(definitions ${member} COMPILE_DEFINITIONS)
        if(NOT definitions)
            continue()
        endif()
        foreach(definition IN LISTS definitions)
            string(REGEX REPLACE "=.*" "" name "${definition}")
            list(APPEND names ${name})
            if(NOT DEFINED value_${name})
                set(value_${name} "${definition}")
            elseif(NOT value_${name} STREQUAL definition)
                set(clash_${name} TRUE)
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES names)
    foreach(name IN LISTS names)
        if(NOT clash_${name})
            target_compile_definitions(${group} PRIVATE "${value_${name}}")
        endif()
    endforeach()
    foreach(member IN LISTS members)
        get_target_property(cpp ${member} ZVR_TEST_SOURCE)
        get_target_property(definitions ${member} COMPILE_DEFINITIONS)
        set(own "")
        if(NOT definitions)
            set(definitions "")
        endif()
        foreach(definition IN LISTS definitions)
            string(REGEX REPLACE "=.*" "" name "${definition}")
            if(clash_${name})
                list(APPEND own "${definition}")
            endif()
        endforeach()
        get_target_property(member_dir ${member} SOURCE_DIR)
        get_target_property(sources ${member} SOURCES)
        list(REMOVE_ITEM sources ${ZVR_TEST_PLACEHOLDER_SOURCE})
        get_target_property(given ${member} ZVR_TEST_SOURCES)
        if(NOT member_dir STREQUAL group_dir)
            foreach(source IN LISTS given sources)
                get_filename_component(source ${source} ABSOLUTE BASE_DIR ${member_dir})
                get_source_file_property(generated ${source} DIRECTORY ${member_dir} GENERATED)
                if(generated)
                    message(FATAL_ERROR "Test ${member} has sources generated in its folder, which "
                        "${group} cannot build: set the folder property ZVR_TEST_OWN_PROGRAM there.")
                endif()
                foreach(property IN LISTS ZVR_TEST_SOURCE_PROPERTIES)
                    get_source_file_property(value ${source} DIRECTORY ${member_dir} ${property})
                    if(NOT value STREQUAL "NOTFOUND")
                        set_property(SOURCE ${source} TARGET_DIRECTORY ${group} PROPERTY ${property} "${value}")
                    endif()
                endforeach()
            endforeach()
        endif()
        if(own)
            set_property(SOURCE ${cpp} TARGET_DIRECTORY ${group} APPEND PROPERTY COMPILE_DEFINITIONS ${own})
            set_property(SOURCE ${cpp} TARGET_DIRECTORY ${group} APPEND PROPERTY COMPILE_OPTIONS
                -include ${PROJECT_SOURCE_DIR}/test/Fixtures/ZvrTestMain.h)
        endif()
        get_target_property(includes ${member} INCLUDE_DIRECTORIES)
        if(includes)
            target_include_directories(${group} PRIVATE ${includes})
        endif()
        get_target_property(libraries ${member} LINK_LIBRARIES)
        if(libraries)
            target_link_libraries(${group} PRIVATE ${libraries})
        endif()
        get_target_property(options ${member} LINK_OPTIONS)
        if(options)
            target_link_options(${group} PRIVATE ${options})
        endif()
        get_target_property(link_depends ${member} LINK_DEPENDS)
        if(link_depends)
            set_property(TARGET ${group} APPEND PROPERTY LINK_DEPENDS ${link_depends})
        endif()
        if(sources)
            target_sources(${group} PRIVATE ${sources})
        endif()
        get_target_property(autorcc ${member} AUTORCC)
        if(autorcc)
            set_target_properties(${group} PROPERTIES AUTORCC ON)
        endif()
        get_target_property(dependencies ${member} MANUALLY_ADDED_DEPENDENCIES)
        list(REMOVE_ITEM dependencies ${group})
        if(dependencies)
            add_dependencies(${group} ${dependencies})
        endif()
        set_property(TARGET ${member} PROPERTY SOURCES ${ZVR_TEST_PLACEHOLDER_SOURCE})
    endforeach()
endfunction()

# CTest's slots are quarters of a core (tools/test.sh gives CTest four a core). A test takes a
# whole core unless it is known to spend nearly all of its time waiting on timers and
# sockets (WAITS): such a test takes a quarter, so those run many at a time while the rest
# never overload the cores. A virtual display (XVFB) adds half a core, the X server and
# software OpenGL drawing on threads of their own; the tests with a virtual display take one
# lock, so no two of them draw beside each other. A HEAVY test (a whole program's window with
# simulated vehicles, many video decoders at once, the program started as a process) keeps two
# cores busy. Both kinds are the longest and start first: CTest starts the costliest first,
# and before it has timed a run (a fresh build folder) it has only these costs to go by.
# zvr_test_cpu_share(Test [WAITS] [XVFB] [HEAVY])
set(ZVR_TEST_SLOTS_PER_CORE 4)
function(zvr_test_cpu_share test)
    cmake_parse_arguments(ARG "WAITS;XVFB;HEAVY" "" "" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "zvr_test_cpu_share: unknown '${ARG_UNPARSED_ARGUMENTS}' for ${test}")
    endif()
    set(slots ${ZVR_TEST_SLOTS_PER_CORE})
    if(ARG_WAITS)
        set(slots 1)
    endif()
    if(ARG_HEAVY)
        math(EXPR slots "2 * ${ZVR_TEST_SLOTS_PER_CORE}")
        set_tests_properties(${test} PROPERTIES COST 60)
    endif()
    if(ARG_XVFB)
        math(EXPR slots "${slots} + ${ZVR_TEST_SLOTS_PER_CORE} / 2")
        set_tests_properties(${test} PROPERTIES RESOURCE_LOCK zvr_display COST 50)
    endif()
    set_tests_properties(${test} PROPERTIES PROCESSORS ${slots})
endfunction()

# zvr_add_test(Name SOURCES ... [DEPENDS ...] [ENVIRONMENT ...] [TIMEOUT s] [LABELS ...] [XVFB]
#              [WAITS] [HEAVY])
# A Qt Test program run by CTest offscreen, with a private home so no test touches the
# user's settings, caches or runtime folder. XVFB runs it on a virtual X display instead
# (xvfb-run, Qt's xcb platform, Mesa's software OpenGL), for what needs real GL or screenshots.
# WAITS marks a test that nearly always waits: it takes a quarter of a core; HEAVY one that keeps
# two busy (zvr_test_cpu_share).
# Tests with Qt's test main join their folder's program (ZvrTestMain.h): Name is then a
# target that only builds that program, and CTest runs the program with the test's name.
function(zvr_add_test name)
    cmake_parse_arguments(ARG "XVFB;WAITS;HEAVY" "TIMEOUT" "SOURCES;DEPENDS;ENVIRONMENT;LABELS" ${ARGN})
    zvr_test_group_entry(cpp "${ARG_SOURCES}")
    if(cpp)
        zvr_test_group_name(group)
        zvr_test_group_target(${group})
        get_filename_component(entry ${cpp} NAME_WE)
        # A support file several tests list is compiled once.
        set(absolute "")
        foreach(source IN LISTS ARG_SOURCES)
            get_filename_component(source ${source} ABSOLUTE)
            list(APPEND absolute ${source})
            get_target_property(present ${group} SOURCES)
            if(NOT source IN_LIST present)
                target_sources(${group} PRIVATE ${source})
            endif()
        endforeach()
        target_link_libraries(${group} PRIVATE ${ARG_DEPENDS})
        # The placeholder takes what the folder's CMakeLists adds to the test afterwards.
        add_library(${name} OBJECT EXCLUDE_FROM_ALL ${ZVR_TEST_PLACEHOLDER_SOURCE})
        set_target_properties(${name} PROPERTIES ZVR_TEST_SOURCE ${cpp} ZVR_TEST_SOURCES "${absolute}")
        add_dependencies(${name} ${group})
        # Two tests of one program may not share an entry name: the second would replace the first.
        get_property(entries GLOBAL PROPERTY ZVR_TEST_GROUP_ENTRIES_${group})
        if(entry IN_LIST entries)
            message(FATAL_ERROR "Test ${name}: another test of ${group} already has an entry named ${entry}")
        endif()
        set_property(GLOBAL APPEND PROPERTY ZVR_TEST_GROUP_ENTRIES_${group} ${entry})
        set_property(GLOBAL APPEND PROPERTY ZVR_TEST_GROUP_MEMBERS_${group} ${name})
        set(command $<TARGET_FILE:${group}> ${entry})
    else()
        add_executable(${name} ${ARG_SOURCES})
        set_target_properties(${name} PROPERTIES ZVR_TEST_PROGRAM ON)
        target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_DEPENDS})
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        zvr_set_test_options(${name})
        if(ZVR_PCH)
            zvr_use_test_pch(${name})
            zvr_skip_moc_of_pch(zvr_TestPch)
        endif()
        set(command $<TARGET_FILE:${name}>)
    endif()
    # Test data is found through the top of the tree (test/Fixtures/TestSourceTree.h).
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/test/Fixtures)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    # Each run starts in a fresh private home. The test programs send every tile request to
    # ZVR_TILE_HOST_OVERRIDE (test/Fixtures/TestTileHost.cpp); the application ignores it.
    # The cloud service's endpoints point at a closed loopback port: no test reaches the real one.
    set(home ${CMAKE_BINARY_DIR}/test-home/${name})
    # Qt's per-function watchdog (5 minutes) is left to CTest's limit: on a busy machine its
    # thread can miss a function's end and count the next functions into the same 5 minutes,
    # killing a run whose every step was quick.
    math(EXPR function_timeout_ms "${ARG_TIMEOUT} * 1000")
    set(platform QT_QPA_PLATFORM=offscreen)
    if(ARG_XVFB)
        find_program(ZVR_XVFB_RUN xvfb-run REQUIRED)
        set(command ${ZVR_XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${command})
        set(platform "QT_QPA_PLATFORM=xcb;LIBGL_ALWAYS_SOFTWARE=1")
    endif()
    add_test(NAME ${name} COMMAND sh ${ZVR_CMAKE_DIR}/run-test.sh ${home} ${command})
    set(share "")
    foreach(option WAITS XVFB HEAVY)
        if(ARG_${option})
            list(APPEND share ${option})
        endif()
    endforeach()
    zvr_test_cpu_share(${name} ${share})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        SKIP_REGULAR_EXPRESSION "ZVR-TEST-SKIPPED:"
        LABELS "${ARG_LABELS}"
        ENVIRONMENT "${platform};QTEST_FUNCTION_TIMEOUT=${function_timeout_ms};HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_CACHE_HOME=${home}/cache;XDG_DATA_HOME=${home}/data;XDG_RUNTIME_DIR=${home}/run;TMPDIR=${home}/tmp;ZVR_NODE_MODULES=${ZVR_NODE_MODULES};ZVR_BINARY_DIR=${CMAKE_BINARY_DIR};ZVR_SOURCE_DIR=${PROJECT_SOURCE_DIR};ZVR_TILE_HOST_OVERRIDE=http://127.0.0.1:9;ZVR_MEROVO_API_URL=http://127.0.0.1:9/api/v1;ZVR_MEROVO_WS_URL=ws://127.0.0.1:9/socket.io/?EIO=4&transport=websocket;ZVR_MEROVO_RTSP_URL=rtsp://127.0.0.1:9;ZVR_MEROVO_WHEP_URL=http://127.0.0.1:9;${ARG_ENVIRONMENT}")
endfunction()
