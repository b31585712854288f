#pragma once
// Draws a frame's draw list into an SDL renderer: the 1080x1920 reference
// canvas letterboxed into the window, sprites with rotation, tint, alpha and
// fill amounts, texts through SDL2_ttf with DejaVu Sans.

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/DrawList.h"

namespace app {

class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Draw(const engine::DrawList& list);

  // Window pixel <-> reference canvas (top-left origin) mapping of the last frame.
  engine::Vector2 WindowToCanvas(float x, float y) const;
  float Scale() const { return _scale; }

  // Draws again only what lies in `region` (canvas pixels) over the previous
  // frame, which must still be in the render target: items outside it are
  // skipped, the rest clipped to it.
  void DrawRegion(const engine::DrawList& list, const engine::ClipRect& region);

  static std::string FontPath(bool bold);

  // What a text item shows: a one-line item cut by its real glyphs to fit its box,
  // ending with "…" when it had to be cut; any other text as it is.
  std::string OneLineText(const engine::DrawItem& item);

  // Image textures held now (one per live image drawn).
  size_t CachedTextureCount() const { return _textures.size(); }

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  void UpdateViewport();
  // The start of every frame: its number, the textures of dead images freed, the viewport.
  void BeginFrame();
  // The canvas's own rectangle in the list's background colour.
  void FillCanvas(const engine::Color& background);
  // Every item of the list, clipped to `_region`; with a canvas region, only
  // the items that can reach it. Lifts the region and the clip afterwards.
  void DrawItems(const engine::DrawList& list, const engine::ClipRect* region);
  bool Unseen(const engine::DrawItem& item) const;
  SDL_Texture* TextureFor(const engine::Sprite& sprite);
  TTF_Font* FontFor(int pixelSize, bool bold);
  void DrawSprite(const engine::DrawItem& item);
  void DrawRect(const engine::DrawItem& item);
  void DrawText(const engine::DrawItem& item);
  // A text item's font size, and its rim (0 without one, else at least 1), in window pixels.
  int FontPixels(const engine::DrawItem& item) const;
  int RimPixels(const engine::DrawItem& item) const;
  void DrawRadial(const engine::DrawItem& item, SDL_Texture* texture, const SDL_FRect& dst);
  SDL_FRect ToWindow(const engine::DrawItem& item) const;
  void ApplyClip(const engine::DrawItem& item);
  void EvictTexts();
  void FreeTexturesOfDeadImages();

  SDL_Renderer* _renderer;
  float _scale = 1, _offsetX = 0, _offsetY = 0;
  // The bars beside the canvas take the colours of the backdrop's edges.
  void FillBars(const engine::DrawList& list);
  std::shared_ptr<const engine::Image> _barsImage;
  std::array<engine::Color, 4> _barColors{};
  int _outputW = 0, _outputH = 0;  // the window in its own pixels
  // By image address; the weak pointer tells when the image has died (its texture is then freed).
  std::map<const engine::Image*, std::pair<std::weak_ptr<const engine::Image>, SDL_Texture*>> _textures;
  std::map<std::pair<int, bool>, TTF_Font*> _fonts;
  // Text, pixel size, bold, colour, alignment of wrapped lines, rim in pixels and its colour, one line.
  using TextKey = std::tuple<std::string, int, bool, uint32_t, int, int, uint32_t, bool>;
  std::map<TextKey, CachedText> _texts;
  // One-line texts as cut to their boxes: text, pixel size, bold, room in pixels.
  using FitKey = std::tuple<std::string, int, bool, int>;
  std::map<FitKey, std::string> _fitted;
  uint64_t _frame = 0;
  // The window pixels the canvas covers (the bars beside it take the backdrop's edge colours).
  SDL_Rect CanvasPixels() const;
  std::optional<SDL_Rect> _region;  // window pixels drawing is limited to
  bool _clippedAway = false;        // the last ApplyClip left nothing of the item inside the region
};

}  // namespace app
