# Feeds the include check one small tree per case: a clean tree passes, and every kind of break fails with its file.
#   cmake -DCHECK=<CheckIncludeLayers.cmake> -DWORK=<scratch folder> [-DSHOW=ON] -P IncludeFloorsCases.cmake
cmake_policy(SET CMP0007 NEW)

# A tree that keeps every floor; each case adds one file to it.
set(clean_files
  "base/Limits.h|#include <limits>\n#include <nlohmann/json.hpp>"
  "model/Money.h|#include <string>\n#include \"base/Limits.h\""
  "engine/core/World.h|#include \"engine/core/Object.h\""
  "engine/core/Object.h|#include <vector>\n#include \"base/Limits.h\""
  "engine/render/Painter.h|#include \"engine/core/World.h\"\n#include <SDL.h>"
  "engine/Engine.h|#include \"engine/render/Painter.h\""
  "framework/UI.h|#include \"engine/Engine.h\""
  "game/GameConst.h|#include \"framework/UI.h\"\n#include \"model/Money.h\""
  "scene/Farm.h|#include \"game/GameConst.h\""
  "scene/Bar.h|#include \"scene/Farm.h\""
  "screens/MainUI.h|#include \"game/GameConst.h\""
  "app/GameMgr.h|#include \"scene/Farm.h\"\n#include \"screens/MainUI.h\""
  "tools/packer/Packer.h|#include \"app/GameMgr.h\""
  "tests/support/Store.h|#include \"app/GameMgr.h\""
  "tests/model/Support.h|#include \"model/Money.h\""
  "tests/model/MoneyTest.cpp|#include \"Support.h\"\n#include \"tools/packer/Packer.h\""
  "bench/Bench.cpp|#include \"tests/support/Store.h\"")

# name|file|content|text the failure must name
set(cases
  "clean"
  "the base includes the model|base/Money.h|#include \"model/Money.h\"|base/Money.h"
  "model includes a test header|model/Leak.h|#include \"tests/support/Store.h\"|model/Leak.h"
  "engine includes a bench file|engine/render/Timing.h|#include \"bench/Bench.cpp\"|engine/render/Timing.h"
  "framework includes the tools|framework/Pack.cpp|#include \"tools/packer/Packer.h\"|framework/Pack.cpp"
  "an engine folder includes the engine's face|engine/core/Up.h|#include \"engine/Engine.h\"|engine/core/Up.h"
  "an engine folder includes a higher rank|engine/core/Draw.cpp|#include \"engine/render/Painter.h\"|engine/core/Draw.cpp"
  "an inline part is scanned|engine/core/World.inl|#include \"framework/UI.h\"|engine/core/World.inl"
  "the game floor includes the scene|game/Pool.h|#include \"scene/Farm.h\"|game/Pool.h"
  "two files include each other|engine/core/Object.h|#include \"engine/core/World.h\"|include circle: engine/core/World.h -> engine/core/Object.h -> engine/core/World.h"
  "a circle inside one room|scene/Farm.h|#include \"scene/Bar.h\"\n#include \"game/GameConst.h\"|include circle"
  "the scene includes the screens|scene/Bar.cpp|#include \"screens/MainUI.h\"|scene/Bar.cpp"
  "the screens include the scene|screens/Guide.cpp|#include \"scene/Farm.h\"|screens/Guide.cpp"
  "the scene includes the application|scene/Tap.cpp|#include \"app/GameMgr.h\"|scene/Tap.cpp"
  "the screens include the application|screens/Video.h|#include \"app/GameMgr.h\"|screens/Video.h"
  "app includes a test header|app/GameProgram.cpp|#include \"tests/support/Store.h\"|app/GameProgram.cpp"
  "screens include the tools|screens/Debug.cpp|#include \"tools/packer/Packer.h\"|screens/Debug.cpp"
  "the tools include a bench file|tools/packer/Time.h|#include \"bench/Bench.cpp\"|tools/packer/Time.h"
  "core includes SDL|engine/core/Sdl.h|#include <SDL.h>|engine/core/Sdl.h"
  "the model includes SDL|model/Sdl.h|#include \"SDL_image.h\"|model/Sdl.h"
  "an unranked engine folder|engine/net/Http.h|#include <string>|engine/net"
  "a path climbs with ..|tests/model/Up.cpp|#include \"../support/Store.h\"|tests/model/Up.cpp")

function(write_entry root entry)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 1 text)
  string(REPLACE "\\n" "\n" text "${text}")
  file(WRITE "${root}/${path}" "${text}\n")
endfunction()

set(failures "")
set(index 0)
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(LENGTH parts n)
  list(GET parts 0 name)
  math(EXPR index "${index} + 1")
  set(root "${WORK}/case${index}")
  file(REMOVE_RECURSE "${root}")
  foreach(entry ${clean_files})
    write_entry("${root}" "${entry}")
  endforeach()
  set(expect "")
  if(n GREATER 3)
    list(GET parts 1 path)
    list(GET parts 2 text)
    list(GET parts 3 expect)
    if(path)
      write_entry("${root}" "${path}|${text}")
    endif()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(SHOW)
    message(STATUS "${name}: ${err}")
  endif()
  if(expect STREQUAL "")
    if(NOT status EQUAL 0)
      list(APPEND failures "${name}: the check failed on a tree that keeps the floors:\n${err}")
    endif()
  elseif(status EQUAL 0)
    list(APPEND failures "${name}: the check passed")
  else()
    string(FIND "${err}" "${expect}" at)
    if(at EQUAL -1)
      list(APPEND failures "${name}: the failure does not name ${expect}:\n${err}")
    endif()
  endif()
  file(REMOVE_RECURSE "${root}")
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "every break of the floors was caught")
