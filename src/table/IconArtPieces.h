#pragma once
// The drawing behind IconArt's pieces, shared by its files: the palette and
// the soft shadows and glossy discs of the table's look (IconArt.cpp, with
// the badges and the catalogue of pieces), the table's controls with the
// hint's finger and the knock animation's knocker and drum
// (IconArtControls.cpp), and the panels, buttons and the pieces of the seats
// and the result screens (IconArtPanels.cpp). Sizes are the pieces' pixels.

#include <cstdint>

#include "engine/Painter.h"

namespace icons {

using engine::Color;
using engine::Painter;
using engine::Vector2;

Color Hex(uint32_t rgb, float a = 1);

extern const Color kGold;
extern const Color kGoldLight;
extern const Color kGoldDark;
extern const Color kInk;

// A soft drop shadow under a rounded rectangle: widening translucent rings
// (the inside is covered by what casts the shadow).
void SoftShadow(Painter& p, float x, float y, float w, float h, float r, float spread, float alpha);
void SoftCircleShadow(Painter& p, Vector2 c, float r, float spread, float alpha);
// A glossy disc: a body gradient, a darker rim, a light band on top.
void GlossyDisc(Painter& p, Vector2 c, float r, Color base, Color rim);

// --- the table's controls, the hint's finger, the knocker and the drum
void DrawKnockButton(Painter& p, float s, bool active);
void DrawSpreadButton(Painter& p, float s, bool active);
void DrawSortFace(Painter& p, float s, bool melds);
void DrawExit(Painter& p, float s);
void DrawSound(Painter& p, float s, bool on);
void DrawHint(Painter& p, float s, bool on);
void DrawFinger(Painter& p, float s);
void DrawKnocker(Painter& p, float s);
void DrawDrum(Painter& p, float w, float h);

// --- panels, buttons, the seats' and the result screens' pieces
void DrawPanel(Painter& p, float w, float h);
void DrawButton(Painter& p, float w, float h, Color base, bool pressed);
void DrawTurnRing(Painter& p, float s);
void DrawTurnGlow(Painter& p, float s);
void DrawAvatarFrame(Painter& p, float s, bool player);
void DrawAvatarBack(Painter& p, float s);
void DrawPodium(Painter& p, float w, float h);
void DrawRedCircle(Painter& p, float s);
void DrawRibbon(Painter& p, float w, float h, bool win);
void DrawStar(Painter& p, float s);
void DrawTrophy(Painter& p, float s, bool win);
void DrawPill(Painter& p, float w, float h, bool gold);
void DrawMark(Painter& p, float w, float h);
void DrawCardStack(Painter& p, float s);
void DrawConfetti(Painter& p, int kind);

}  // namespace icons
