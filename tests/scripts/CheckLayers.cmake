# Arrows point down only: app -> render, editor, game -> engine. Fails when a file includes a layer
# above its own (engine knows nothing of the game or the window; the game never draws itself).
# Run as: cmake -DSOURCE_DIR=... -P CheckLayers.cmake
set(rules
  "engine|game/|render/|app/|editor/|SDL"
  "game|render/|app/|editor/|SDL"
  "render|game/|app/|editor/"
  "editor|game/|render/|app/|SDL")
set(failures "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts layer)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      foreach(banned ${parts})
        if(line MATCHES "[<\"]${banned}")
          file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
          list(APPEND failures "${rel}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes that point up a layer:\n  ${text}")
endif()
message(STATUS "Layers: every include points down")
