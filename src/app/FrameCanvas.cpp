/*
 * Chooses for each frame between reusing the kept picture, redrawing some regions and drawing the
 * whole list. The mode is picked once from the renderer's abilities and can later drop to whole
 * drawing. Each draw must come before its present, which reads the partial flag and dirty
 * rectangles the draw left behind.
 */
#include "app/FrameCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace app {

FrameCanvas::FrameCanvas(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return;
  // Tested before the target flag, because SDL's software renderer supports target textures too.
  if (info.name && std::strcmp(info.name, "software") == 0)
    _mode = Mode::Surface;
  else if (info.flags & SDL_RENDERER_TARGETTEXTURE)
    _mode = Mode::Target;
}

// Must run while the renderer still exists, since destroying an SDL renderer frees its textures as
// well.
FrameCanvas::~FrameCanvas() {
  if (_target) SDL_DestroyTexture(_target);
}

// Returns whether a picture can be kept between frames; false makes the caller draw everything.
bool FrameCanvas::EnsureTarget() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  // Compared before the stored size is updated, or a resize would go unnoticed.
  if (w != _width || h != _height) _valid = false;
  if (_mode != Mode::Target) {
    _width = w;
    _height = h;
    return _mode == Mode::Surface;
  }
  if (_target && w == _width && h == _height) return true;
  if (_target) SDL_DestroyTexture(_target);
  _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!_target) {
    engine::Log::Warning(std::string("Window: no kept frame (") + SDL_GetError() + "); every frame is drawn whole");
    // The fallback is permanent: later frames do not try to create the texture again.
    _mode = Mode::Whole;
    return false;
  }
  // The copy replaces window pixels instead of mixing with them, and at equal size needs no
  // smoothing.
  SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(_target, SDL_ScaleModeNearest);
  _width = w;
  _height = h;
  return true;
}

void FrameCanvas::Draw(SdlRenderer& drawer, const engine::DrawList& list, const FrameChange& change) {
  // Cleared first, so that a whole draw is never presented with an earlier frame's rectangles.
  _partial = false;
  if (!EnsureTarget()) {
    drawer.Draw(list);
    return;
  }
  _partial = _valid && change.kind == FrameChange::Kind::Region;
  if (_mode == Mode::Target) SDL_SetRenderTarget(_renderer, _target);
  if (_partial) {
    _dirty.clear();
    for (const engine::ClipRect& region : change.regions) {
      drawer.DrawRegion(list, region);
      // The same window pixels the region covers (see SdlRenderer::DrawRegion), one more for safety.
      float s = drawer.Scale();
      float ox = (_width - engine::CanvasWidth * s) * 0.5f, oy = (_height - engine::CanvasHeight * s) * 0.5f;
      // Rounds outward: at scale 0.5 with no offset, a region from 101 to 151 covers pixels 49 to
      // 77.
      int x0 = std::max(0, static_cast<int>(std::floor(ox + region.x * s)) - 1);
      int y0 = std::max(0, static_cast<int>(std::floor(oy + region.y * s)) - 1);
      int x1 = std::min(_width, static_cast<int>(std::ceil(ox + (region.x + region.width) * s)) + 1);
      int y1 = std::min(_height, static_cast<int>(std::ceil(oy + (region.y + region.height) * s)) + 1);
      if (x1 > x0 && y1 > y0) _dirty.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    ++_partialFrames;
  } else if (!_valid || change.kind != FrameChange::Kind::None) {
    drawer.Draw(list);
  }
  _valid = true;
  if (_mode == Mode::Target) {
    // Drawing returns to the window, which needs the copy even when nothing in the texture
    // changed.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
  }
}

void FrameCanvas::Present() {
  if (_mode == Mode::Surface && _partial && !_dirty.empty()) {
    // The software renderer draws into the window's surface: send just the redrawn parts.
    SDL_RenderFlush(_renderer);
    // If SDL refuses the rectangles, the full present below still shows the frame.
    if (SDL_UpdateWindowSurfaceRects(_window, _dirty.data(), static_cast<int>(_dirty.size())) == 0) return;
  }
  SDL_RenderPresent(_renderer);
}

}  // namespace app
