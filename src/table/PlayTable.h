#pragma once
// The game's table in the running "Play" scene as its rules see it: one
// headless TableState, of which the desk and the discard pile are the
// animated views. Every card laid on its discard pile reaches the discard
// memories (both bots, through the game controller, and the player's hints)
// and the discard pile's view; a rebuild clears the memories and shows the
// new desk. One table scene runs at a time: building one opens a new table,
// and the table closes (holds no card) once the scene's game controller goes.

class TableState;

class PlayTable {
 public:
  static TableState& State();
  // An empty table for a new table scene; the in-game display, when the
  // scene has one, is registered for the code below the table (TableDisplay).
  static void Open();
  // Empties the table: its cards go with the scene.
  static void Close();
};
