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
// Diamond; their names and colours are the rows of BetRooms) with the glow
// that lights the middle of the table.
//
// Register() puts them under the folders the table and the menu read, each a
// lazily drawn, cached sprite whose path keeps the folder's order:
//   ingame/rooms/<i>_<Name>          (i = 0..7, the RoomIndex order)
//   ingame/roomGlows/0_Glow
//   examples/rooms/<i>_<Name>        (the three free designs, for the chooser)
//   examples/shoprooms/<k>_<Name>    (the five shop designs)
//   Rooms/<k>_<Room>                 (the betting rooms, k = 0..4)

#include <string>

#include "engine/Resources.h"

class TableArt {
 public:
  static constexpr int DesignCount = 8;
  static constexpr int FreeDesignCount = 3;
  static constexpr int FeltWidth = 720;  // shown stretched over the 1080 x 1920 canvas
  static constexpr int FeltHeight = 1280;
  static constexpr int RoomPictureWidth = 480;
  static constexpr int RoomPictureHeight = 320;
  static constexpr int GlowSize = 512;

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
};
