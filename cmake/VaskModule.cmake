# One static library per source folder, walled in by the folder ladder
# (VaskLadder.cmake). Each folder has an include root of its own in the build
# tree: symbolic links to its own source folder and to those below it (plus
# an edge its CMakeLists names with ALSO_INCLUDES), and nothing else. Sources
# include "table/X.h"-style paths through it, so an include of a folder above
# or beside fails to compile; a module may link only modules below it, so no
# other folder's root reaches it either.
include("${CMAKE_CURRENT_LIST_DIR}/VaskLadder.cmake")

set(VASK_INCLUDE_ROOTS "${CMAKE_BINARY_DIR}/include-roots")

# vask_include_wall(<target> <folder> [ALSO_INCLUDES <folders...>]): gives the
# target the folder's include root (made or brought up to date here).
function(vask_include_wall target folder)
  cmake_parse_arguments(ARG "" "" "ALSO_INCLUDES" ${ARGN})
  vask_ladder_rung(${folder} rung)
  if(rung EQUAL -1)
    message(FATAL_ERROR "src/${folder} is not on the folder ladder: give it a rung in cmake/VaskLadder.cmake")
  endif()
  vask_ladder_below(${folder} below)
  set(visible ${folder} ${below} ${ARG_ALSO_INCLUDES})
  foreach(extra IN LISTS ARG_ALSO_INCLUDES)
    set_property(GLOBAL APPEND PROPERTY VASK_LADDER_EXCEPTIONS "${folder}:${extra}")
  endforeach()
  set_property(GLOBAL PROPERTY VASK_VISIBLE_${folder} "${visible}")

  set(root "${VASK_INCLUDE_ROOTS}/${folder}")
  file(MAKE_DIRECTORY "${root}")
  file(GLOB present LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
  foreach(name IN LISTS present)
    if(NOT name IN_LIST visible)
      file(REMOVE "${root}/${name}")  # a symbolic link: only the link goes
    endif()
  endforeach()
  foreach(name IN LISTS visible)
    if(NOT IS_SYMLINK "${root}/${name}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${name}" "${root}/${name}" SYMBOLIC)
    endif()
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# vask_module(<folder> DEPENDS <targets...> [ALSO_INCLUDES <folders...>])
function(vask_module folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;ALSO_INCLUDES" ${ARGN})
  set(target vask_${folder})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  vask_include_wall(${target} ${folder} ALSO_INCLUDES ${ARG_ALSO_INCLUDES})
  get_property(visible GLOBAL PROPERTY VASK_VISIBLE_${folder})
  foreach(dep IN LISTS ARG_DEPENDS)
    if(dep MATCHES "^vask_(.+)$" AND NOT CMAKE_MATCH_1 IN_LIST visible)
      message(FATAL_ERROR "src/${folder} may not link ${dep}: ${CMAKE_MATCH_1} is not below ${folder} "
                          "on the folder ladder (cmake/VaskLadder.cmake)")
    endif()
  endforeach()
  if(ARG_DEPENDS)
    target_link_libraries(${target} ${scope} ${ARG_DEPENDS})
  endif()
endfunction()
