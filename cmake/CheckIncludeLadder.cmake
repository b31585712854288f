# The include-graph check of the folder ladder (VaskLadder.cmake), run by the
# test suite:
#
#   cmake -DSOURCE_DIR=<src> [-DEXCEPTIONS=bench:table,...] -P CheckIncludeLadder.cmake
#
# Walks the headers and sources of every folder under SOURCE_DIR and reports
# each include of a folder above its own or beside it on the ladder, each
# include that climbs out of the tree with "..", and each folder the ladder
# does not name; then fails if it reported any. EXCEPTIONS names the edges a
# module's CMakeLists allows with ALSO_INCLUDES ("from:to", comma separated).
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/VaskLadder.cmake")

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "CheckIncludeLadder: no source folder at '${SOURCE_DIR}'")
endif()
string(REPLACE "," ";" exceptions "${EXCEPTIONS}")
vask_ladder_folders(ladder)

set(breaks 0)
set(files 0)
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    continue()
  endif()
  vask_ladder_rung(${folder} rung)
  if(rung EQUAL -1)
    message("${folder}/ is not on the folder ladder (cmake/VaskLadder.cmake)")
    math(EXPR breaks "${breaks} + 1")
    continue()
  endif()
  vask_ladder_below(${folder} allowed)
  foreach(edge IN LISTS exceptions)
    if(edge MATCHES "^${folder}:(.+)$")
      list(APPEND allowed "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(SORT sources)
  foreach(source IN LISTS sources)
    math(EXPR files "${files} + 1")
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
        continue()
      endif()
      set(path "${CMAKE_MATCH_1}")
      if(path MATCHES "(^|/)\\.\\.(/|$)")
        message("${source} includes \"${path}\": an include path never climbs out with \"..\"")
        math(EXPR breaks "${breaks} + 1")
      elseif(path MATCHES "^([^/]+)/")
        set(other "${CMAKE_MATCH_1}")
        if(other STREQUAL folder OR NOT other IN_LIST ladder OR other IN_LIST allowed)
          continue()
        endif()
        vask_ladder_rung(${other} otherRung)
        if(otherRung EQUAL rung)
          set(where "beside ${folder}")
        else()
          set(where "above ${folder}")
        endif()
        message("${source} includes \"${path}\": ${other} is ${where} on the folder ladder")
        math(EXPR breaks "${breaks} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(breaks GREATER 0)
  message(FATAL_ERROR "${breaks} break(s) of the folder ladder in ${files} files under ${SOURCE_DIR}")
endif()
message("The folder ladder holds: ${files} files under ${SOURCE_DIR}")
