# The folders of src/ form a ladder, lowest rung first. A folder includes its
# own headers and those of the folders on the rungs below it, never one above
# it; folders on the same rung stand beside each other and include none of
# each other. This list is the only place the ladder is written: the modules'
# include walls (VaskModule.cmake) and the include-graph test
# (CheckIncludeLadder.cmake) both read it.
set(VASK_LADDER
  "engine"                # the platform layer: knows nothing of cards
  "ui"                    # widgets and animations on the engine alone
  "profile"               # the player's record, the scene change
  "services"              # ads, analytics, reminders, sound
  "cards"                 # cards, their logic and their art
  "bots"                  # the computer opponents
  "table bench league"    # the table scene; the self-play bench; the league
  "menu"                  # the menu scene
  "flow"                  # the scenes together and the button handler's facade
  "app")                  # the SDL2 front end

# vask_ladder_rung(<folder> <out-var>): the folder's rung, 0 for the lowest;
# -1 when the ladder does not name it.
function(vask_ladder_rung folder out)
  set(index 0)
  foreach(rung IN LISTS VASK_LADDER)
    string(REPLACE " " ";" names "${rung}")
    if(folder IN_LIST names)
      set(${out} ${index} PARENT_SCOPE)
      return()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# vask_ladder_below(<folder> <out-var>): the folders on the rungs below <folder>'s.
function(vask_ladder_below folder out)
  vask_ladder_rung(${folder} own)
  set(below "")
  set(index 0)
  foreach(rung IN LISTS VASK_LADDER)
    if(index LESS own)
      string(REPLACE " " ";" names "${rung}")
      list(APPEND below ${names})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} "${below}" PARENT_SCOPE)
endfunction()

# vask_ladder_folders(<out-var>): every folder the ladder names.
function(vask_ladder_folders out)
  set(all "")
  foreach(rung IN LISTS VASK_LADDER)
    string(REPLACE " " ";" names "${rung}")
    list(APPEND all ${names})
  endforeach()
  set(${out} "${all}" PARENT_SCOPE)
endfunction()
