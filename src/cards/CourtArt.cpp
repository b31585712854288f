// The court pictures (see CourtArt.h).
#include "cards/CourtArt.h"

#include <cmath>

#include "cards/CardDesign.h"
#include "cards/CardPaint.h"
#include "cards/SuitIconArt.h"
#include "engine/Painter.h"

using namespace engine::art;
using CourtInk = CardStyle::CourtInk;
using GroundStyle = CardStyle::GroundStyle;
using IconStyle = CardStyle::IconStyle;

namespace {

// Figure uses fixed coordinates and Draw applies no scaling, so a change to these sizes moves the
// frame and the turned half but does not resize the figure.
constexpr int kCourtW = CardLayout::CourtPixelsWide;
constexpr int kCourtH = CardLayout::CourtPixelsHigh;

// The upper half of the figure, drawn in a 144 x 120 box.
struct Figure {
  // The painter, style and ink are references, so a Figure must not outlive them; CourtArt::Draw
  // uses it as a temporary within one statement.
  Painter& p;
  const CardStyle& s;
  const CourtInk& ink;
  // Chooses the corner mark and its colour; the robe colours come from ink, which the caller must
  // look up for the same suit.
  int suit;
  int court;  // 0 king, 1 queen, 2 jack

  // Fills first and strokes second, so the outline lies on top of its own fill, while shapes drawn
  // later cover both. A style with zero line width or a fully transparent line gets the bare fill.
  void Ink(const Path& path, const Paint& fill) {
    p.Fill(path, fill);
    if (s.courtLineWidth > 0 && s.courtLine.a > 0) p.Stroke(path, s.courtLineWidth, s.courtLine);
  }
  // Strokes in its own width and colour whatever the outline setting, so strands, brows and seams
  // remain in styles without outlines.
  void Line(const Path& path, float width, Color c) { p.Stroke(path, width, c); }
  // y0 and y1 are the top and bottom of the shape to be shaded: 12 % towards white at the top, 60
  // % towards robeDark at the bottom. Styles without shaded robes get the flat robe colour and
  // ignore both.
  Paint Robe(float y0, float y1) const {
    if (!s.shadedRobes) return ink.robe;
    return Paint::Linear({0, y0}, {0, y1}, Color::Lerp(ink.robe, Color::White(), 0.12f),
                         Color::Lerp(ink.robe, ink.robeDark, 0.6f));
  }
  // Graded in all styles, unlike Robe, so pass the shape's own top and bottom or the highlight
  // falls outside it.
  Paint GoldFill(float y0, float y1) const {
    return Paint::Linear({0, y0}, {0, y1}, Color::Lerp(s.gold, Color::White(), 0.35f),
                         Color::Lerp(s.gold, Color::Black(), 0.18f));
  }
  // Mixes the outline half and half with a dark grey, so that eyes stay dark under a light
  // outline. With a transparent outline both ends are that grey, and the result is the grey
  // itself.
  Color FeatureColor() const {
    return Color::Lerp(s.courtLine.a > 0 ? s.courtLine : CardStyle::Hex(0x2B2B2B), CardStyle::Hex(0x2B2B2B), 0.5f);
  }

  // Paints from back to front; the order does the hiding, so moving a call changes what covers
  // what. The head covers the top of the neck, the headgear covers the forehead, and the hand
  // comes last so that it closes over the item. Neon suit marks are drawn in the Flat style here.
  void Draw() {
    // Suit mark.
    SuitIconArt::PaintSuit(p, suit, {21, 21}, 11, s.icons == IconStyle::Neon ? IconStyle::Flat : s.icons,
                           s.InkFor(suit));

    // Has to come before neck, robe and head, or the hair would cover them instead of falling
    // behind.
    if (court == 1) QueenHairBack();
    // Neck and ears.
    Ink(Path().AddRect(65, 64, 14, 20), s.skin);
    // The queen's ears are left out: they would be painted on top of the hair that already fills
    // both sides of her face.
    if (court != 1) {
      Ink(Path().AddEllipse({55.5f, 52}, 3.5f, 5.5f), s.skin);
      Ink(Path().AddEllipse({88.5f, 52}, 3.5f, 5.5f), s.skin);
    }
    // These ellipses are centred close to the edge of the face, so the head drawn later hides
    // their inner halves and leaves tufts at the sides. The queen needs none.
    if (court == 0) {
      Ink(Path().AddEllipse({56, 44}, 6, 13), s.hair);
      Ink(Path().AddEllipse({88, 44}, 6, 13), s.hair);
    } else if (court == 2) {
      Ink(Path().AddEllipse({56.5f, 45}, 6, 10), s.hair);
      Ink(Path().AddEllipse({87.5f, 45}, 6, 10), s.hair);
    }
    RobeAndCollar();
    Item();
    Head();
    Headgear();
    Hand();
  }

  // Mirrored about x = 72, the figure's centre line: each x on the left has its partner at 144 -
  // x, such as 46 and 98. Keep the pairs together when reshaping.
  void QueenHairBack() {
    Path hair;
    hair.MoveTo({72, 22})
        .CubicTo({46, 22}, {40, 44}, {44, 62})
        .CubicTo({47, 78}, {38, 92}, {30, 106})
        .LineTo({114, 106})
        .CubicTo({106, 92}, {97, 78}, {100, 62})
        .CubicTo({104, 44}, {98, 22}, {72, 22})
        .Close();
    Ink(hair, s.hair);
    for (float x : {50.0f, 94.0f}) {
      // Strands bend away from the centre line: the left one runs from x 50 to 40, the right one
      // from 94 to 104.
      Line(Path().MoveTo({x, 56}).QuadTo({x + (x < 72 ? -4 : 4), 80}, {x + (x < 72 ? -10 : 10), 100}), 0.9f,
           Color::Lerp(s.hair, Color::Black(), 0.35f));
    }
  }

  void RobeAndCollar() {
    Path robe;
    // The robe runs down to y 126, past the 120 high box, so its bottom outline stays out of the
    // picture. Its top edge at y 80 also covers the lower end of the neck, which reaches y 84.
    robe.MoveTo({12, 126})
        .LineTo({12, 108})
        .CubicTo({12, 92}, {30, 82}, {54, 80})
        .LineTo({90, 80})
        .CubicTo({114, 82}, {132, 92}, {132, 108})
        .LineTo({132, 126})
        .Close();
    Ink(robe, Robe(80, 126));
    // Side panels in the darker colour.
    Path left;
    left.MoveTo({12, 126}).LineTo({12, 108}).CubicTo({12, 98}, {20, 90}, {34, 85}).LineTo({42, 126}).Close();
    Path right;
    right.MoveTo({132, 126}).LineTo({132, 108}).CubicTo({132, 98}, {124, 90}, {110, 85}).LineTo({102, 126}).Close();
    Ink(left, ink.robeDark);
    Ink(right, ink.robeDark);
    // Pattern on the panels.
    for (int i = 0; i < 3; ++i) {
      // The marks are centred at y 102, 111 and 120, so the last sits on the lower edge of the
      // box.
      float y = 100 + i * 9.0f;
      p.Fill(CardPaint::Rhombus({24, y + 2}, 3, 3.5f), ink.trim);
      p.Fill(CardPaint::Rhombus({120, y + 2}, 3, 3.5f), ink.trim);
    }
    // Central band.
    Vector2 band[4] = {{63, 82}, {81, 82}, {84, 126}, {60, 126}};
    Ink(Path().AddPolygon(band), ink.trim);
    for (int i = 0; i < 3; ++i) {
      float y = 94 + i * 11.0f;
      p.Fill(CardPaint::Rhombus({72, y}, 3.6f, 4.4f), ink.robeDark);
    }
    // Collars follow the robe, panels and band because they overlap all three.
    if (court == 0) {
      // Ermine collar.
      Path collar;
      collar.MoveTo({30, 88})
          .CubicTo({46, 78}, {98, 78}, {114, 88})
          .LineTo({110, 98})
          .CubicTo({96, 91}, {48, 91}, {34, 98})
          .Close();
      Ink(collar, CardStyle::Hex(0xFAFAF5));
      for (float x : {42.0f, 56.0f, 72.0f, 88.0f, 102.0f}) {
        // Raises the ticks with the arch of the collar: y is 90 at the outer two, 87.5 at the next
        // two and 87 in the middle. The float comparisons are exact because x takes the very same
        // literals.
        float y = x == 72.0f ? 87.0f : (x == 56.0f || x == 88.0f ? 87.5f : 90.0f);
        Path tick;
        tick.MoveTo({x, y - 2.5f}).LineTo({x + 1.6f, y + 1.5f}).LineTo({x, y + 3}).LineTo({x - 1.6f, y + 1.5f}).Close();
        p.Fill(tick, CardStyle::Hex(0x1A1A1A));
      }
    } else if (court == 1) {
      // Lace collar and necklace.
      for (int i = 0; i < 7; ++i) {
        // Seven circles, 7 apart with radius 4.2, overlap into a scalloped edge. The middle one is
        // lowest at y 84 and the end ones rise to 82.2.
        float x = 51 + i * 7.0f;
        float y = 84 + std::fabs(i - 3.0f) * -0.6f;
        Ink(Path().AddCircle({x, y}, 4.2f), CardStyle::Hex(0xFAFAF5));
      }
      for (int i = 0; i < 9; ++i) {
        // t runs from 0 to 1 over nine beads, and half a sine wave makes the chain sag: the ends
        // are at y 91, the middle bead (t = 0.5) at x 72, y 97, just above the pendant.
        float t = i / 8.0f;
        float x = 60 + 24 * t;
        float y = 91 + 6 * std::sin(t * Pi);
        p.FillCircle({x, y}, 1.7f, s.gold);
      }
      p.FillCircle({72, 98.5f}, 2.6f, ink.trim);
      p.StrokeCircle({72, 98.5f}, 2.6f, 0.8f, s.gold);
    } else {
      // Pointed collar.
      Vector2 l[3] = {{54, 80}, {72, 80}, {62, 96}};
      Vector2 r[3] = {{72, 80}, {90, 80}, {82, 96}};
      Ink(Path().AddPolygon(l), ink.trim);
      Ink(Path().AddPolygon(r), ink.trim);
      // The two buttons land on the band's lower marks, centred at y 105 and 116.
      for (float y : {104.0f, 114.0f}) { p.FillCircle({72, y}, 2.2f, s.gold); }
    }
  }

  // Each item stands at the right edge, and Hand has its own fixed point for each one. If an item
  // is moved, move its point there too.
  void Item() {
    if (court == 0) {
      // Sword held upright.
      Vector2 blade[5] = {{113, 8}, {117.5f, 17}, {117.5f, 90}, {108.5f, 90}, {108.5f, 17}};
      // The gradient runs sideways across the blade, light on the left and dark on the right,
      // which makes the flat shape look rounded.
      Ink(Path().AddPolygon(blade),
          Paint::Linear({108, 0}, {118, 0}, CardStyle::Hex(0xF4F6F9), CardStyle::Hex(0x9AA3AF)));
      Line(Path().MoveTo({113, 16}).LineTo({113, 88}), 0.8f, CardStyle::Hex(0x7B8591));
      Ink(Path().AddRoundedRect(100, 89, 26, 5.5f, 2.5f), GoldFill(89, 95));
      Ink(Path().AddRect(110.5f, 94.5f, 5, 14), CardStyle::Hex(0x5A3A22));
      Ink(Path().AddCircle({113, 111}, 3.2f), GoldFill(108, 114));
    } else if (court == 1) {
      // A flower.
      const Color green = CardStyle::Hex(0x3A7D44);
      Line(Path().MoveTo({111, 112}).CubicTo({106, 86}, {120, 62}, {115, 38}), 2.4f, green);
      Path leaf;
      leaf.MoveTo({112, 76}).CubicTo({120, 70}, {126, 72}, {128, 66}).CubicTo({122, 62}, {114, 66}, {112, 76}).Close();
      Ink(leaf, green);
      Path leaf2;
      leaf2.MoveTo({112, 92}).CubicTo({104, 88}, {98, 90}, {96, 84}).CubicTo({102, 80}, {110, 84}, {112, 92}).Close();
      Ink(leaf2, green);
      const Vector2 c{115, 34};
      for (int i = 0; i < 5; ++i) {
        // Petals are 72 degrees apart, starting straight up: i = 0 gives an angle of -Pi / 2 and a
        // centre at (115, 27.8). They overlap, so the golden centre is drawn after them to cover
        // the inner edges.
        float a = i * 2 * Pi / 5 - Pi / 2;
        Ink(Path().AddCircle({c.x + 6.2f * std::cos(a), c.y + 6.2f * std::sin(a)}, 5.2f),
            Color::Lerp(ink.trim, Color::White(), 0.15f));
      }
      Ink(Path().AddCircle(c, 3.6f), s.gold);
    } else {
      // A spear.
      Ink(Path().AddRect(115.5f, 20, 4, 106),
          Paint::Linear({115, 0}, {120, 0}, CardStyle::Hex(0x9A6A3E), CardStyle::Hex(0x6B4226)));
      // The head reaches down to y 25 over a shaft that starts at y 20, and the ring at y 28
      // finishes the joint.
      Vector2 head[4] = {{117.5f, 2}, {124, 16}, {117.5f, 25}, {111, 16}};
      Ink(Path().AddPolygon(head),
          Paint::Linear({111, 0}, {124, 0}, CardStyle::Hex(0xF4F6F9), CardStyle::Hex(0x9AA3AF)));
      Ink(Path().AddEllipse({117.5f, 28}, 4, 3), ink.trim);
    }
  }

  void Head() {
    // Spans x 55.5 to 88.5 and y 30 to 70; the features, beard and headgear are placed by hand
    // against these edges.
    Ink(Path().AddEllipse({72, 50}, 16.5f, 20), s.skin);
    const Color feature = FeatureColor();
    const Color browColor =
        court == 0 ? Color::Lerp(s.hair, Color::Black(), 0.25f) : Color::Lerp(s.hair, Color::Black(), 0.2f);
    // Eyes, brows, nose, mouth, cheeks.
    p.FillEllipse({65.5f, 49}, 1.9f, 2.3f, feature);
    p.FillEllipse({78.5f, 49}, 1.9f, 2.3f, feature);
    Line(Path().MoveTo({61.5f, 44.5f}).QuadTo({65.5f, 42}, {69.5f, 44}), 1.4f, browColor);
    Line(Path().MoveTo({74.5f, 44}).QuadTo({78.5f, 42}, {82.5f, 44.5f}), 1.4f, browColor);
    Line(Path().MoveTo({72, 50}).LineTo({70.4f, 57}).LineTo({73, 57.8f}), 1.1f, Color::Lerp(s.skin, feature, 0.55f));
    // Low alpha lets the skin tone show through the blush.
    p.FillCircle({63.5f, 57}, 3.2f, CardStyle::Hex(0xE88A8A, 0.28f));
    p.FillCircle({80.5f, 57}, 3.2f, CardStyle::Hex(0xE88A8A, 0.28f));
    if (court == 1) {
      Path lips;
      lips.MoveTo({67.5f, 62.5f}).QuadTo({72, 60.5f}, {76.5f, 62.5f}).QuadTo({72, 66.5f}, {67.5f, 62.5f}).Close();
      p.Fill(lips, CardStyle::Hex(0xC23B52));
      // Lashes.
      Line(Path().MoveTo({63, 47}).LineTo({61.5f, 45.8f}), 0.9f, feature);
      Line(Path().MoveTo({81, 47}).LineTo({82.5f, 45.8f}), 0.9f, feature);
    } else {
      // Shared by king and jack. Its middle lies near y 64, between the king's moustache (down to
      // 62.6 there) and his beard (from 67.5), so both can be drawn afterwards without hiding it.
      Line(Path().MoveTo({68, 63}).QuadTo({72, 65.5f}, {76, 63}), 1.5f, CardStyle::Hex(0xA8404E));
    }
    if (court == 0) {
      // Beard and moustache.
      Path beard;
      beard.MoveTo({55.5f, 54})
          .CubicTo({55, 72}, {62, 86}, {72, 88})
          .CubicTo({82, 86}, {89, 72}, {88.5f, 54})
          .CubicTo({86, 63}, {80, 67.5f}, {72, 67.5f})
          .CubicTo({64, 67.5f}, {58, 63}, {55.5f, 54})
          .Close();
      Ink(beard, s.hair);
      for (float x : {64.0f, 72.0f, 80.0f}) {
        Line(Path().MoveTo({x, 72}).QuadTo({x + 1.5f, 78}, {x, 84}), 0.8f, Color::Lerp(s.hair, Color::Black(), 0.3f));
      }
      Path moustache;
      moustache.MoveTo({72, 60.5f})
          .CubicTo({66, 58.5f}, {61, 61}, {60, 65})
          .CubicTo({64, 62.5f}, {68, 63}, {72, 62.6f})
          .CubicTo({76, 63}, {80, 62.5f}, {84, 65})
          .CubicTo({83, 61}, {78, 58.5f}, {72, 60.5f})
          .Close();
      Ink(moustache, s.hair);
    }
  }

  void Headgear() {
    if (court == 0) {
      // Crown.
      Path crown;
      // The five upper points are repeated as ball positions in the loop below; change both
      // together.
      crown.MoveTo({50, 35})
          .LineTo({50, 16})
          .LineTo({56, 24})
          .LineTo({61, 10})
          .LineTo({66.5f, 22})
          .LineTo({72, 6})
          .LineTo({77.5f, 22})
          .LineTo({83, 10})
          .LineTo({88, 24})
          .LineTo({94, 16})
          .LineTo({94, 35})
          .Close();
      Ink(crown, GoldFill(6, 35));
      Ink(Path().AddRect(50, 28, 44, 7), Color::Lerp(s.gold, ink.robeDark, 0.25f));
      for (Vector2 tip : {Vector2{50, 16}, Vector2{61, 10}, Vector2{72, 6}, Vector2{83, 10}, Vector2{94, 16}}) {
        // Each ball gets a gradient around its own height, for example y 4 to 8 for the middle
        // one; the crown's gradient would leave it nearly flat.
        Ink(Path().AddCircle(tip, 2.3f), GoldFill(tip.y - 2, tip.y + 2));
      }
      p.FillCircle({61, 31.5f}, 2.0f, CardStyle::Hex(0xC1121F));
      // A trim equal to the gold would hardly show on the golden band, so the stone takes the robe
      // colour instead. The tiara's stone follows the same rule.
      p.FillCircle({72, 31.5f}, 2.3f, ink.trim == s.gold ? ink.robe : ink.trim);
      p.FillCircle({83, 31.5f}, 2.0f, CardStyle::Hex(0xC1121F));
    } else if (court == 1) {
      // Fringe and tiara.
      Path fringe;
      fringe.MoveTo({55, 43}).CubicTo({56, 27}, {88, 27}, {89, 43}).CubicTo({82, 35}, {64, 35}, {55, 43}).Close();
      Ink(fringe, s.hair);
      Path tiara;
      tiara.MoveTo({56, 33})
          .LineTo({62, 26})
          .LineTo({66, 29})
          .LineTo({72, 16})
          .LineTo({78, 29})
          .LineTo({82, 26})
          .LineTo({88, 33})
          .CubicTo({80, 29}, {64, 29}, {56, 33})
          .Close();
      Ink(tiara, GoldFill(16, 33));
      p.FillCircle({72, 27}, 2.6f, ink.trim == s.gold ? ink.robe : ink.trim);
      p.FillCircle({72, 16}, 1.6f, Color::Lerp(s.gold, Color::White(), 0.5f));
    } else {
      // Short hair under a cap with a plume.
      Path fringe;
      fringe.MoveTo({56, 42}).CubicTo({57, 31}, {87, 31}, {88, 42}).CubicTo({80, 37}, {64, 37}, {56, 42}).Close();
      Ink(fringe, s.hair);
      Path plume;
      plume.MoveTo({62, 26}).CubicTo({52, 12}, {42, 6}, {34, 7}).CubicTo({44, 12}, {52, 20}, {57, 30}).Close();
      // Drawn before the cap, which then hides the plume's root.
      Ink(plume, Color::Lerp(ink.trim, Color::White(), 0.2f));
      Line(Path().MoveTo({59, 27}).CubicTo({52, 17}, {45, 11}, {38, 9}), 0.8f,
           Color::Lerp(ink.trim, Color::Black(), 0.3f));
      Path cap;
      cap.MoveTo({46, 37}).CubicTo({46, 15}, {97, 13}, {98, 35}).CubicTo({84, 31}, {60, 31}, {46, 37}).Close();
      Ink(cap, Robe(14, 37));
      Line(Path().MoveTo({46.5f, 36.5f}).CubicTo({60, 31}, {84, 31}, {97.5f, 35}), 3, ink.trim);
    }
  }

  void Hand() {
    // Points on the sword's grip between guard and pommel, on the flower's stem, and on the centre
    // line of the spear's shaft.
    Vector2 at = court == 0 ? Vector2{113, 101} : (court == 1 ? Vector2{111, 104} : Vector2{117.5f, 100});
    Ink(Path().AddEllipse(at, 6, 5.2f), s.skin);
    Line(Path().MoveTo({at.x - 3, at.y - 1}).LineTo({at.x + 3, at.y - 1}), 0.7f,
         Color::Lerp(s.skin, CardStyle::Hex(0x6B4A3A), 0.5f));
  }
};

}  // namespace

// Paints panel, two half figures, seam and frame in that order. suit must be a valid index into
// s.court; a court other than 0 or 1 is drawn as a jack.
Image CourtArt::Draw(const CardStyle& s, int suit, int court) {
  Image img(kCourtW, kCourtH);
  Painter p(img);
  const float r = 8;
  // The 1.5 inset leaves room for the plain frame: a stroke 2 wide reaches 1 beyond the path and
  // stays inside the image.
  const Path frame = Path().AddRoundedRect(1.5f, 1.5f, kCourtW - 3, kCourtH - 3, r);
  // The same colour at both ends and the other in the middle keeps the panel identical when turned
  // half a turn, like the figures on it.
  p.Fill(frame, Paint::Linear({0, 0}, {0, kCourtH}, {{0, s.courtTop}, {0.5f, s.courtBottom}, {1, s.courtTop}}));
  const CourtInk& ink = s.court[static_cast<size_t>(suit)];
  for (int half = 0; half < 2; ++half) {
    p.Save();
    if (half == 1) {
      // Shift and turn together map (x, y) to (width - x, height - y), so the suit mark at (21,
      // 21) reappears 21 from the right and bottom edges.
      p.Translate(kCourtW, kCourtH);
      p.Rotate(Pi);
    }
    // Set after the turn, so it applies to the half being drawn; without it the robe's overhang
    // would spill into the other half.
    p.ClipRect(0, 0, kCourtW, kCourtH * 0.5f);
    Figure{p, s, ink, suit, court}.Draw();
    p.Restore();
  }
  Color line = s.courtFrame.a > 0 ? s.courtFrame : Color::Lerp(s.courtTop, Color::Black(), 0.2f);
  // Comes after both halves so that it covers the seam where they meet.
  p.DrawLine({8, kCourtH * 0.5f}, {kCourtW - 8.0f, kCourtH * 0.5f}, 1.2f, line);
  if (s.courtFrame.a > 0) {
    if (s.ground == GroundStyle::Neon) {
      // A wide stroke at 18 % alpha under a thin, lightened one gives the glow.
      p.Stroke(frame, 5, s.courtFrame.WithAlpha(0.18f));
      p.Stroke(frame, 1.4f, Color::Lerp(s.courtFrame, Color::White(), 0.35f));
    } else {
      p.Stroke(frame, 2, s.courtFrame);
    }
  }
  return img;
}
