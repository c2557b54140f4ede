# The include floors, checked on every build:
#   cmake -DROOT=<source root> [-DGRAPH=ON] -P CheckIncludeLayers.cmake
#
# Every file of every folder is a room, and a room may include only the rooms on its allow-list below. An include
# names a file from the root ("engine/core/World.h") or, for a file beside it, by its bare name; it is resolved to
# the file it means, and that file's room decides. An include that is not ours (a system or library header) is
# free, except SDL where a room must not see it.
#
# base             the shared ground, header only: the standard library and nlohmann-json, nothing of ours
#                  (every room below may include it)
# model            stands alone on the base: the standard library and nlohmann-json only
# engine/<folder>  itself and engine folders of a lower rank, never one of its own rank or above:
#                    0  core                       objects, components, world, tasks, log, the asset base
#                    1  backend platform assets    window and frames; system services; bundles
#                    2  render audio physics       drawing; sound; collisions
#                    3  ui                         canvases, widgets, the UI system
#                    4  anim                       tweens, skeletons, particles (they move render and ui objects)
#                  core and physics include no SDL header (nor do the base and the model)
# engine/          a header at the engine's root is its face: it may include every engine folder, none includes it
# framework        the engine and itself
# game             the game's services floor: the model, the engine, the framework and itself
# scene, screens   side by side on the game floor
# app              composes everything below it
# tools            the content tools: everything but bench and tests
# bench            everything but tools
# tests            everything
# No room of the model, the engine or the framework ever includes tests, bench or tools.
#
# No two files include each other, directly or through others.
#
# With -DGRAPH=ON the script prints how many includes run from each room to each other room.
# Every offending file and include is listed, then the build stops.

set(engine_ranks core 0 backend 1 platform 1 assets 1 render 2 audio 2 physics 2 ui 3 anim 4)
set(engine_parts "")
list(LENGTH engine_ranks n)
math(EXPR last "${n} - 2")
foreach(i RANGE 0 ${last} 2)
  list(GET engine_ranks ${i} part)
  math(EXPR r "${i} + 1")
  list(GET engine_ranks ${r} rank)
  set(rank_${part} ${rank})
  list(APPEND engine_parts ${part})
endforeach()

set(engine_all engine)
foreach(part ${engine_parts})
  list(APPEND engine_all engine/${part})
endforeach()
set(allow_base base)
set(allow_model base model)
set(allow_engine base ${engine_all})
foreach(part ${engine_parts})
  set(allow_engine/${part} base engine/${part})
  foreach(other ${engine_parts})
    if(rank_${other} LESS rank_${part})
      list(APPEND allow_engine/${part} engine/${other})
    endif()
  endforeach()
endforeach()
set(allow_framework base ${engine_all} framework)
set(allow_game base model ${engine_all} framework game)
set(allow_scene ${allow_game} scene)
set(allow_screens ${allow_game} screens)
set(allow_app ${allow_game} scene screens app)
set(allow_tools ${allow_app} tools)
set(allow_bench ${allow_app} bench tests)
set(allow_tests ${allow_app} tools bench tests)
set(no_sdl base model engine/core engine/physics)

set(top_folders base model engine framework game scene screens app tools bench tests)

# The room of a path relative to the root, or "" when it is none of ours.
function(room_of path out)
  set(room "")
  if(path MATCHES "^engine/([^/]+)/")
    set(room "engine/${CMAKE_MATCH_1}")
  elseif(path MATCHES "^engine/[^/]+$")
    set(room "engine")
  elseif(path MATCHES "^([^/]+)/")
    list(FIND top_folders "${CMAKE_MATCH_1}" found)
    if(found GREATER -1)
      set(room "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${out} "${room}" PARENT_SCOPE)
endfunction()

set(problems "")
set(edges "")
set(nodes "")
foreach(top ${top_folders})
  if(NOT IS_DIRECTORY "${ROOT}/${top}")
    continue()
  endif()
  # Every file type that can hold an include: headers, sources and inline parts alike.
  file(GLOB_RECURSE files "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.hh" "${ROOT}/${top}/*.hpp" "${ROOT}/${top}/*.hxx"
    "${ROOT}/${top}/*.c" "${ROOT}/${top}/*.cc" "${ROOT}/${top}/*.cpp" "${ROOT}/${top}/*.cxx" "${ROOT}/${top}/*.inl"
    "${ROOT}/${top}/*.ipp" "${ROOT}/${top}/*.tpp" "${ROOT}/${top}/*.inc")
  foreach(file ${files})
    file(RELATIVE_PATH shown "${ROOT}" "${file}")
    if(shown MATCHES "^build/|/build/")
      continue()
    endif()
    room_of("${shown}" from)
    list(APPEND nodes "${shown}")
    if(from MATCHES "^engine/(.+)$")
      if(NOT DEFINED rank_${CMAKE_MATCH_1})
        continue() # reported once below, with the folder
      endif()
    endif()
    get_filename_component(dir "${file}" DIRECTORY)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
        continue()
      endif()
      set(bracket "${CMAKE_MATCH_1}")
      set(included "${CMAKE_MATCH_2}")
      set(why "")
      set(to "")
      if(included MATCHES "(^|/)\\.\\./")
        set(why "includes name a folder from the root, not with ../")
      else()
        room_of("${included}" named)
        if(named AND (EXISTS "${ROOT}/${included}" OR bracket STREQUAL "<"))
          set(to "${named}")
          if(EXISTS "${ROOT}/${included}")
            list(APPEND deps_${shown} "${included}")
          endif()
        elseif(bracket STREQUAL "\"" AND EXISTS "${dir}/${included}")
          file(RELATIVE_PATH beside "${ROOT}" "${dir}/${included}")
          room_of("${beside}" to)
          list(APPEND deps_${shown} "${beside}")
        elseif(named)
          set(to "${named}")
        endif()
        if(to)
          list(FIND allow_${from} "${to}" allowed)
          if(allowed EQUAL -1)
            list(JOIN allow_${from} ", " rooms)
            set(why "${from} may include only ${rooms}")
          elseif(NOT to STREQUAL from)
            list(APPEND edges "${from} -> ${to}")
          endif()
        elseif(included MATCHES "^SDL")
          list(FIND no_sdl "${from}" found)
          if(found GREATER -1)
            set(why "${from} includes no SDL header")
          endif()
        endif()
      endif()
      if(why)
        if(bracket STREQUAL "<")
          list(APPEND problems "${shown}: #include <${included}>: ${why}")
        else()
          list(APPEND problems "${shown}: #include \"${included}\": ${why}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# No include circle between files, even inside one room: a depth-first walk over the file graph, each circle named
# by the files on it.
set(circles 0)
foreach(start ${nodes})
  if(DEFINED state_${start})
    continue()
  endif()
  set(stack "${start}")
  set(state_${start} open)
  set(next_${start} 0)
  while(stack)
    list(GET stack -1 at)
    list(LENGTH deps_${at} count)
    if(next_${at} LESS count)
      list(GET deps_${at} ${next_${at}} to)
      math(EXPR next_${at} "${next_${at}} + 1")
      if(NOT DEFINED state_${to})
        set(state_${to} open)
        set(next_${to} 0)
        list(APPEND stack "${to}")
      elseif(state_${to} STREQUAL "open" AND circles LESS 5)
        list(FIND stack "${to}" first)
        list(SUBLIST stack ${first} -1 ring)
        list(APPEND ring "${to}")
        list(JOIN ring " -> " text)
        list(APPEND problems "include circle: ${text}")
        math(EXPR circles "${circles} + 1")
      endif()
    else()
      set(state_${at} done)
      list(POP_BACK stack)
    endif()
  endwhile()
endforeach()

# Every engine folder must have a rank, even an empty one.
file(GLOB engine_dirs LIST_DIRECTORIES true RELATIVE "${ROOT}/engine" "${ROOT}/engine/*")
foreach(part ${engine_dirs})
  if(IS_DIRECTORY "${ROOT}/engine/${part}" AND NOT DEFINED rank_${part})
    list(APPEND problems "engine/${part}: a new engine folder needs its place in cmake/CheckIncludeLayers.cmake")
  endif()
endforeach()
list(REMOVE_DUPLICATES problems)

if(GRAPH)
  set(counted "")
  foreach(edge ${edges})
    if(NOT DEFINED count_${edge})
      set(count_${edge} 0)
      list(APPEND counted "${edge}")
    endif()
    math(EXPR count_${edge} "${count_${edge}} + 1")
  endforeach()
  list(SORT counted)
  set(text "")
  foreach(edge ${counted})
    string(APPEND text "\n  ${edge}: ${count_${edge}}")
  endforeach()
  message(STATUS "Includes between rooms:${text}")
endif()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes that break the floors:\n  ${text}")
endif()
