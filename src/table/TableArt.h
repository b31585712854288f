#pragma once
// The table designs and room pictures, drawn by code:
//   0 Classic    green baize, walnut rail, gold suit rosette
//   1 Royal      blue linen, black leather rail with stitching, compass star
//   2 Bordeaux   wine velvet, mahogany rail, lozenge with heart and spade
//   3 Emerald    emerald pinstripe, gold rail, crown            (shop room 0)
//   4 Midnight   purple dotted cloth, chrome rail, moon and stars (shop room 1)
//   5 Lagoon     teal waves, white oak rail, compass rose       (shop room 2)
//   6 Saddle     tooled brown leather, brass rail, sun          (shop room 3)
//   7 Onyx       carbon weave, neon rail, cut diamond           (shop room 4)
// and the five betting rooms' pictures (Bronze, Silver, Gold, Sapphire,
// Diamond) with the glow that lights the middle of the table. The world's
// own pieces of the table are here too: the touch surface under the cards,
// the highlight round a pile the player may draw from, the frame of a spread
// area that would take the selected card, and the pointing hand.
//
// Register() puts them under the folders the table and the menu read, each a
// lazily drawn, cached sprite whose path keeps the folder's order:
//   ingame/rooms/<i>_<Name>          (i = 0..7, the RoomIndex order)
//   ingame/roomGlows/0_Glow
//   examples/rooms/<i>_<Name>        (the three free designs, for the chooser)
//   examples/shoprooms/<k>_<Name>    (the five shop designs)
//   Rooms/<k>_<Room>                 (the betting rooms, k = 0..4)
//   Table/Felt, Table/PileHighlight, Table/SpreadFrame, Table/Finger
// The cloth itself is the room picture the overlay shows behind the world, so
// Table/Felt is a clear sheet: it only gives the table's touch surface its size.

#include <string>

#include "engine/Resources.h"

class TableArt {
 public:
  static constexpr int DesignCount = 8;
  static constexpr int FreeDesignCount = 3;
  static constexpr int RoomCount = 5;
  static constexpr int FeltWidth = 720;   // shown stretched over the 1080 x 1920 canvas
  static constexpr int FeltHeight = 1280;
  static constexpr int RoomPictureWidth = 480;
  static constexpr int RoomPictureHeight = 320;
  static constexpr int GlowSize = 512;

  static constexpr const char* Felt = "Table/Felt";
  static constexpr const char* PileHighlight = "Table/PileHighlight";
  static constexpr const char* SpreadFrame = "Table/SpreadFrame";
  static constexpr const char* Finger = "Table/Finger";

  static const char* DesignName(int design);
  static const char* RoomName(int room);  // "Bronze Room" ...

  static std::string FeltPath(int design);       // "ingame/rooms/<i>_<Name>"
  static std::string GlowPath();                 // "ingame/roomGlows/0_Glow"
  static std::string RoomPicturePath(int room);  // "Rooms/<k>_<Room>"

  // Registers everything not registered yet (real art wins).
  static void Register(engine::Resources& resources = engine::Resources::Shared());

  // The pictures, drawn anew; indices are clamped into range.
  static engine::Image DrawFelt(int design);
  static engine::Image DrawGlow();
  static engine::Image DrawRoomPicture(int room);
  static engine::Image DrawPileHighlight();
  static engine::Image DrawSpreadFrame();
  static engine::Image DrawFinger();  // pointing down
};
