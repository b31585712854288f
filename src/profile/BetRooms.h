#pragma once
// The five betting rooms, one row each: what the menu shows, what the door of
// the bet panel checks, the range of the bet slider and the colours of the
// room's pictures. The door check, the menu and the table art all read this
// table; a room is added or changed here and nowhere else.
//
// A room opens at a displayed level and, except the first, at an amount of
// gold; the first room asks for no gold and raises gold below the floor
// (Economy::GoldFloor) to it instead.

#include <array>
#include <cstdint>

#include "engine/Math.h"

struct BetRoom {
  const char* name;           // "Bronze Room": the menu's and the bet panel's title
  const char* metal;          // "Bronze": names the room's pictures ("Rooms/0_Bronze")
  const char* analyticsName;  // "bronze": the value of the "choose_room" event
  int minimumLevel;           // the displayed level needed to enter
  int64_t entryGold;          // gold needed to enter; 0: none, gold below the floor is raised to it
  int64_t betMin, betMax;     // the bet slider's range
  // The room's picture in the table art: a metal from light to dark around a gem.
  struct Picture {
    engine::Color light, mid, dark, gem;
  } picture;
  // The menu's own medallion, drawn when there is no table art: its metal and its felt.
  struct Medallion {
    engine::Color light, mid, dark, felt;
  } medallion;
};

class BetRooms {
 public:
  static constexpr int Count = 5;

  static constexpr bool Has(int index) { return index >= 0 && index < Count; }
  // The row of `index`, clamped into the table (the first room below it, the last above).
  static constexpr const BetRoom& At(int index) {
    return All[static_cast<size_t>(index < 0 ? 0 : index >= Count ? Count - 1 : index)];
  }
  // The level a room asks for; an index outside the table asks for level 1.
  static constexpr int MinimumLevel(int index) { return Has(index) ? At(index).minimumLevel : 1; }

  // The rows, in room order (defined below).
  static const std::array<BetRoom, Count> All;

 private:
  static constexpr engine::Color Hex(uint32_t rgb) {
    return engine::Color::Rgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                              static_cast<int>(rgb & 0xFF));
  }
  static constexpr engine::Color Rgb(int r, int g, int b) { return engine::Color::Rgb(r, g, b); }
};

constexpr std::array<BetRoom, BetRooms::Count> BetRooms::All = {{
    {"Bronze Room",
     "Bronze",
     "bronze",
     1,
     0,
     50,
     200,  //
     {Hex(0xF3C08A), Hex(0xC07A3A), Hex(0x5A2E10), Hex(0xE86A2A)},
     {Rgb(246, 196, 150), Rgb(196, 120, 62), Rgb(110, 58, 24), Rgb(40, 110, 70)}},
    {"Silver Room",
     "Silver",
     "silver",
     4,
     200,
     200,
     3000,  //
     {Hex(0xFFFFFF), Hex(0xB8C2D0), Hex(0x4A5464), Hex(0x8ACFFF)},
     {Rgb(250, 250, 255), Rgb(180, 188, 200), Rgb(96, 104, 118), Rgb(34, 84, 120)}},
    {"Gold Room",
     "Gold",
     "gold",
     6,
     3000,
     3000,
     10000,  //
     {Hex(0xFFF2A8), Hex(0xE8B030), Hex(0x7A4E08), Hex(0xFF4A4A)},
     {Rgb(255, 240, 160), Rgb(232, 178, 40), Rgb(140, 92, 10), Rgb(110, 30, 40)}},
    {"Sapphire Room",
     "Sapphire",
     "sapphire",
     8,
     10000,
     10000,
     50000,  //
     {Hex(0xB8D8FF), Hex(0x2F6FE0), Hex(0x0A1E5A), Hex(0x4AA8FF)},
     {Rgb(170, 210, 255), Rgb(40, 100, 220), Rgb(16, 34, 110), Rgb(20, 40, 90)}},
    {"Diamond Room",
     "Diamond",
     "diamond",
     11,
     50000,
     50000,
     250000,  //
     {Hex(0xFFFFFF), Hex(0xB8F4FF), Hex(0x3A7A9A), Hex(0xE8FDFF)},
     {Rgb(235, 255, 255), Rgb(120, 220, 240), Rgb(40, 110, 150), Rgb(50, 30, 90)}},
}};
