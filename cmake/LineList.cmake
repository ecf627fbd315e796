# The line list that the build's catalogue is made from. The list is not part of the sources: it
# is NIST data that scripts/get-lines.sh downloads into data/lines.csv, or a file the builder
# names. In this order:
#   1. TARNEVIK_LINES, as a CMake cache variable (-DTARNEVIK_LINES=...) or in the environment;
#      a path that names no file stops the configure run;
#   2. data/lines.csv of the source tree, when it is there;
#   3. none: the catalogue is then the computed hydrogen-like one (tarnevik-catalog --hydrogenic).
# Sets TARNEVIK_LINE_LIST (the absolute path of the list, empty when there is none) and
# TARNEVIK_FULL_CATALOGUE (ON when there is a list).

set(TARNEVIK_LINES "" CACHE FILEPATH
    "The line list to build the catalogue from (empty: data/lines.csv when present, else the hydrogen-like spectra)")

set(_tarnevik_lines_given "${TARNEVIK_LINES}")
set(_tarnevik_lines_from "TARNEVIK_LINES")
if(_tarnevik_lines_given STREQUAL "" AND DEFINED ENV{TARNEVIK_LINES})
    set(_tarnevik_lines_given "$ENV{TARNEVIK_LINES}")
    set(_tarnevik_lines_from "TARNEVIK_LINES (environment)")
endif()

if(NOT _tarnevik_lines_given STREQUAL "")
    get_filename_component(_tarnevik_lines_path "${_tarnevik_lines_given}" ABSOLUTE)
    if(NOT EXISTS "${_tarnevik_lines_path}" OR IS_DIRECTORY "${_tarnevik_lines_path}")
        message(FATAL_ERROR
            "${_tarnevik_lines_from} names no line list: ${_tarnevik_lines_given}\n"
            "Give the path of a line list file (see data/README.md), download NIST's with "
            "scripts/get-lines.sh, or leave TARNEVIK_LINES empty to build the hydrogen-like "
            "catalogue.")
    endif()
    set(TARNEVIK_LINE_LIST "${_tarnevik_lines_path}")
elseif(EXISTS "${PROJECT_SOURCE_DIR}/data/lines.csv")
    set(TARNEVIK_LINE_LIST "${PROJECT_SOURCE_DIR}/data/lines.csv")
else()
    set(TARNEVIK_LINE_LIST "")
endif()

if(TARNEVIK_LINE_LIST)
    set(TARNEVIK_FULL_CATALOGUE ON)
    message(STATUS "catalog.dat: from the line list ${TARNEVIK_LINE_LIST}")
else()
    set(TARNEVIK_FULL_CATALOGUE OFF)
    message(WARNING
        "No line list: TARNEVIK_LINES is not set and data/lines.csv is missing.\n"
        "catalog.dat is the computed hydrogen-like catalogue: five hydrogen-like spectra only "
        "(H I, He II, Li III, Be IV, B V); every other element has no lines. The tests on the "
        "full catalogue are skipped, and no Debian package can be made.\n"
        "For the full catalogue of the elements 1 to 99 from NIST, run scripts/get-lines.sh "
        "(it downloads data/lines.csv) and configure again, or configure with "
        "-DTARNEVIK_LINES=/path/to/lines.csv.")
endif()

# The levels list beside the line list (each line's lower and upper level, row by row beside
# it): TARNEVIK_LEVELS, as a cache variable or in the environment, else line_levels.csv in the
# folder of the line list, when it is there. Sets TARNEVIK_LEVEL_LIST (empty when there is none:
# the catalogue is then built without levels.dat, and the program says what it cannot show).
set(TARNEVIK_LEVELS "" CACHE FILEPATH
    "The levels list to build levels.dat from (empty: line_levels.csv beside the line list, when present)")
set(_tarnevik_levels_given "${TARNEVIK_LEVELS}")
if(_tarnevik_levels_given STREQUAL "" AND DEFINED ENV{TARNEVIK_LEVELS})
    set(_tarnevik_levels_given "$ENV{TARNEVIK_LEVELS}")
endif()
set(TARNEVIK_LEVEL_LIST "")
if(NOT TARNEVIK_LINE_LIST)
    # The computed hydrogen-like catalogue computes its levels too.
elseif(NOT _tarnevik_levels_given STREQUAL "")
    get_filename_component(_tarnevik_levels_path "${_tarnevik_levels_given}" ABSOLUTE)
    if(NOT EXISTS "${_tarnevik_levels_path}" OR IS_DIRECTORY "${_tarnevik_levels_path}")
        message(FATAL_ERROR "TARNEVIK_LEVELS names no levels list: ${_tarnevik_levels_given}")
    endif()
    set(TARNEVIK_LEVEL_LIST "${_tarnevik_levels_path}")
else()
    get_filename_component(_tarnevik_lines_folder "${TARNEVIK_LINE_LIST}" DIRECTORY)
    if(EXISTS "${_tarnevik_lines_folder}/line_levels.csv")
        set(TARNEVIK_LEVEL_LIST "${_tarnevik_lines_folder}/line_levels.csv")
    endif()
endif()
if(TARNEVIK_LEVEL_LIST)
    message(STATUS "levels.dat: from the levels list ${TARNEVIK_LEVEL_LIST}")
elseif(TARNEVIK_LINE_LIST)
    message(STATUS "levels.dat: none (no line_levels.csv beside the line list, TARNEVIK_LEVELS "
                   "not set): the program shows no levels")
endif()
