# Every target built from the program's own sources: warnings and sanitizers set on it, and its
# sources listed for the source checks (format and layers) that the test command runs.
include(Sanitizers)
include(Warnings)

function(tarnevik_own_target target)
    tarnevik_warnings(${target})
    tarnevik_sanitize(${target})
    set_property(GLOBAL APPEND PROPERTY TARNEVIK_OWN_TARGETS ${target})
endfunction()

# The C++ sources and headers of `targets` inside the source tree, as absolute paths.
function(tarnevik_sources_of out)
    set(files)
    foreach(target ${ARGN})
        get_target_property(sources ${target} SOURCES)
        get_target_property(dir ${target} SOURCE_DIR)
        foreach(source ${sources})
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
            if(path MATCHES "\\.(cpp|h)$" AND path MATCHES "^${PROJECT_SOURCE_DIR}/")
                list(APPEND files ${path})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES files)
    list(SORT files)
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Registers the two source checks once every target exists (called deferred, at the end of the
# top directory): `format` runs clang-format --dry-run --Werror on every source of ours, `layers`
# looks for widget, window and start-up includes in the core.
function(tarnevik_add_source_checks)
    get_property(targets GLOBAL PROPERTY TARNEVIK_OWN_TARGETS)
    tarnevik_sources_of(own ${targets})
    list(JOIN own "\n" text)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/own-sources.txt CONTENT "${text}\n")
    tarnevik_sources_of(core tarnevik_core tarnevik_platform_core)
    list(JOIN core "\n" text)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/core-sources.txt CONTENT "${text}\n")

    find_program(TARNEVIK_CLANG_FORMAT NAMES clang-format clang-format-14)
    if(TARNEVIK_CLANG_FORMAT)
        add_test(NAME format
            COMMAND ${CMAKE_COMMAND} -DCLANG_FORMAT=${TARNEVIK_CLANG_FORMAT}
                    -DLIST=${CMAKE_BINARY_DIR}/own-sources.txt
                    -P ${PROJECT_SOURCE_DIR}/cmake/CheckFormat.cmake
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    else()
        message(WARNING "clang-format not found: the format check is not registered")
    endif()
    add_test(NAME layers
        COMMAND ${CMAKE_COMMAND} -DLIST=${CMAKE_BINARY_DIR}/core-sources.txt
                -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
endfunction()
