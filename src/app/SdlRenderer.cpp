/*
 * Draws a list of items, given in canvas units, scaled to fit the middle of the output. Each frame
 * starts by dropping textures of dead images and reading the viewport, on which the coordinate
 * conversions rest; then comes the background and then the items in list order, each under its own
 * clip cut to the area being drawn. Draw repaints the whole output including the bars beside the
 * canvas, while DrawRegion repaints one area over the pixels already there. Textures, fonts,
 * rendered texts and shortened lines are cached between frames, so a steady scene uploads and
 * measures nothing new.
 */
#include "app/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/Paint.h"

namespace app {

using engine::DrawItem;

// Lets plain filled shapes honour their alpha; textures get their own blend mode when they are
// made.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Textures belong to the SDL renderer, so this must run while that renderer and the font library
// are still alive.
SdlRenderer::~SdlRenderer() {
  for (auto& [key, entry] : _textures) SDL_DestroyTexture(entry.second);
  for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
  for (auto& [key, f] : _fonts) TTF_CloseFont(f);
}

std::string SdlRenderer::FontPath(bool bold) {
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Takes the smaller of the two scales so the whole canvas fits, and centres it. A canvas of 1000
// by 2000 in an output of 1000 by 1000 gets scale 0.5 and is 500 wide, which leaves an offset of
// 250 at the left and right and 0 above and below.
void SdlRenderer::UpdateViewport() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  _outputW = w;
  _outputH = h;
  _scale = std::min(w / engine::CanvasWidth, h / engine::CanvasHeight);
  _offsetX = (w - engine::CanvasWidth * _scale) * 0.5f;
  _offsetY = (h - engine::CanvasHeight * _scale) * 0.5f;
}

engine::Vector2 SdlRenderer::WindowToCanvas(float x, float y) const {
  // Undoes the offset and scale that ToWindow applies. It needs a viewport with a scale above
  // zero; points in the bars give coordinates outside the canvas.
  return {(x - _offsetX) / _scale, (y - _offsetY) / _scale};
}

SDL_FRect SdlRenderer::ToWindow(const DrawItem& item) const {
  float w = item.size.x * _scale, h = item.size.y * _scale;
  return {_offsetX + item.center.x * _scale - w * 0.5f, _offsetY + item.center.y * _scale - h * 0.5f, w, h};
}

bool SdlRenderer::Unseen(const DrawItem& item) const {
  // The item's box turned by its rotation, in canvas units, with a pixel to spare.
  float c = std::fabs(std::cos(item.rotationDegrees * engine::Deg2Rad));
  // Half the size of the upright box around the turned item. An item of 100 by 20 turned by 90
  // degrees reaches 10 + 2 sideways and 50 + 2 up and down. The box may be larger than the
  // picture, so the test can keep something invisible but does not drop a visible edge.
  float s = std::fabs(std::sin(item.rotationDegrees * engine::Deg2Rad));
  float ex = (std::fabs(item.size.x) * c + std::fabs(item.size.y) * s) * 0.5f + 2;
  float ey = (std::fabs(item.size.x) * s + std::fabs(item.size.y) * c) * 0.5f + 2;
  float left = item.center.x - ex, right = item.center.x + ex, top = item.center.y - ey, bottom = item.center.y + ey;
  if (_scale > 0) {
    // The output's edges in canvas units. They include the bars, so an item lying wholly in a bar
    // still counts as seen here and is left to the clip.
    float viewLeft = -_offsetX / _scale, viewTop = -_offsetY / _scale;
    float viewRight = (_outputW - _offsetX) / _scale, viewBottom = (_outputH - _offsetY) / _scale;
    if (right < viewLeft || left > viewRight || bottom < viewTop || top > viewBottom) return true;
  }
  if (item.clip) {
    const engine::ClipRect& k = *item.clip;
    if (right < k.x || left > k.x + k.width || bottom < k.y || top > k.y + k.height) return true;
  }
  return false;
}

// Finds or uploads the texture of a picture. The cache is keyed by the image's address and holds
// only a weak reference, so it does not keep images alive. The returned texture stays owned by the
// cache. Null means there is no usable image or the upload failed.
SDL_Texture* SdlRenderer::TextureFor(const engine::Sprite& sprite) {
  const engine::Image* image = sprite.image.get();
  if (!image || image->width <= 0 || image->height <= 0) return nullptr;
  auto it = _textures.find(image);
  if (it != _textures.end()) {
    if (!it->second.first.expired()) return it->second.second;
    SDL_DestroyTexture(it->second.second);  // the address was reused by a new image
    _textures.erase(it);
  }
  SDL_Texture* texture =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
  if (!texture) {
    engine::Log::Error(std::string("Renderer: cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  // The row length is in bytes: four for each pixel, without padding.
  SDL_UpdateTexture(texture, nullptr, image->pixels.data(), image->width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  _textures[image] = {sprite.image.shared(), texture};
  return texture;
}

TTF_Font* SdlRenderer::FontFor(int pixelSize, bool bold) {
  // Clamped before the key is built, so sizes beyond the limits share one font: 450 and 500 both
  // use 400.
  pixelSize = std::clamp(pixelSize, 4, 400);
  auto key = std::make_pair(pixelSize, bold);
  auto it = _fonts.find(key);
  if (it != _fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(FontPath(bold).c_str(), pixelSize);
  if (!font) engine::Log::Error(std::string("Renderer: cannot open the font: ") + TTF_GetError());
  // A failed open is stored as null too, so it is logged once for each size and weight and not
  // tried again on every draw.
  _fonts[key] = font;
  return font;
}

static uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Rect SdlRenderer::CanvasPixels() const {
  // Rounded outwards, so a canvas edge that falls inside a pixel keeps that pixel.
  int x0 = static_cast<int>(std::floor(_offsetX)), y0 = static_cast<int>(std::floor(_offsetY));
  int x1 = static_cast<int>(std::ceil(_offsetX + engine::CanvasWidth * _scale));
  int y1 = static_cast<int>(std::ceil(_offsetY + engine::CanvasHeight * _scale));
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// Sets SDL's clip to the item's own clip, the current region, or where they overlap. If they do
// not overlap, it sets _clippedAway and leaves the previous item's clip in place, so the caller
// must skip the item.
void SdlRenderer::ApplyClip(const DrawItem& item) {
  _clippedAway = false;
  if (!item.clip) {
    SDL_RenderSetClipRect(_renderer, _region ? &*_region : nullptr);
    return;
  }
  SDL_Rect r{static_cast<int>(_offsetX + item.clip->x * _scale), static_cast<int>(_offsetY + item.clip->y * _scale),
             static_cast<int>(std::ceil(item.clip->width * _scale)),
             static_cast<int>(std::ceil(item.clip->height * _scale))};
  if (_region) {
    SDL_Rect both{};
    _clippedAway = !SDL_IntersectRect(&r, &*_region, &both);
    if (_clippedAway) return;
    r = both;
  }
  SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderer::DrawRect(const DrawItem& item) {
  SDL_FRect dst = ToWindow(item);
  SDL_SetRenderDrawColor(_renderer, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
                         Channel(item.color.a));
  if (std::fabs(item.rotationDegrees) < 0.01f) {
    SDL_RenderFillRectF(_renderer, &dst);
    return;
  }
  // A rotated rectangle as two triangles.
  float c = std::cos(item.rotationDegrees * engine::Deg2Rad), s = std::sin(item.rotationDegrees * engine::Deg2Rad);
  // The corners are turned about the centre in window coordinates. With y pointing down, a
  // positive angle turns clockwise, the same way as SDL turns textures.
  float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2, hw = dst.w / 2, hh = dst.h / 2;
  SDL_Color col{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b), Channel(item.color.a)};
  SDL_Vertex v[4];
  const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  for (int i = 0; i < 4; ++i)
    v[i] = {{cx + corners[i][0] * c - corners[i][1] * s, cy + corners[i][0] * s + corners[i][1] * c}, col, {0, 0}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
}

void SdlRenderer::DrawRadial(const DrawItem& item, SDL_Texture* texture, const SDL_FRect& dst) {
  // A triangle fan from the centre, clockwise from the top, covering fillAmount of the circle.
  const int segments = 64;
  // A fill of 0.3 needs 64 * 0.3 = 19.2, so 20 steps. The last spoke would stand at 20 / 64 =
  // 0.3125 and is held at 0.3 below, so the edge moves smoothly and not in jumps of a segment.
  int count = std::max(1, static_cast<int>(std::ceil(segments * item.fillAmount)));
  SDL_Color col{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b), Channel(item.color.a)};
  float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
  std::vector<SDL_Vertex> verts;
  verts.push_back({{cx, cy}, col, {0.5f, 0.5f}});
  for (int i = 0; i <= count; ++i) {
    float a = std::min(static_cast<float>(i) / segments, item.fillAmount) * 2 * engine::Pi;
    // Point on the square's edge in direction a (from the top, clockwise).
    float dx = std::sin(a), dy = -std::cos(a);
    // Stretches the direction until it meets the unit square. At 45 degrees dx is 0.707 and k is
    // 0.707, which gives u = 1 and v = 0, the top right corner. Since 64 divides by 8, a spoke
    // falls on each corner the fill passes and the square is not cut off there.
    float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    float u = 0.5f + dx * k, v = 0.5f + dy * k;
    verts.push_back({{dst.x + u * dst.w, dst.y + v * dst.h}, col, {u, v}});
  }
  std::vector<int> indices;
  // Each triangle joins the centre with two neighbouring edge points. The first and last edge
  // points are not joined, which leaves the unfilled part open.
  for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  SDL_RenderGeometry(_renderer, texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::DrawSprite(const DrawItem& item) {
  if (!item.sprite) {
    DrawRect(item);
    return;
  }
  // A picture that cannot show (see-through, or wholly off the window or out of its clip) is not
  // drawn, nor uploaded, nor painted if its pixels are still to be drawn.
  if (item.color.a <= 0.0f || Unseen(item)) return;
  // Must come after the test above, because looking up the texture reads the image and may cause
  // it to be painted.
  SDL_Texture* texture = TextureFor(*item.sprite);
  if (!texture) return;
  // The texture is shared by the items that show this picture, so tint and alpha are set before
  // each draw or the previous item's would remain.
  SDL_SetTextureColorMod(texture, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b));
  SDL_SetTextureAlphaMod(texture, Channel(item.color.a));
  SDL_FRect dst = ToWindow(item);
  int tw = item.sprite->image->width, th = item.sprite->image->height;
  SDL_Rect src{0, 0, tw, th};
  float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
  // A full circle is the whole picture and takes the ordinary copy below; an empty one draws
  // nothing.
  if (item.fillMethod == engine::FillMethod::Radial360 && amount < 1.0f) {
    if (amount > 0) DrawRadial(item, texture, dst);
    return;
  }
  // A partial fill keeps `amount` of the picture along one axis, from its start or (fromEnd) its end.
  auto keepPart = [amount](int& srcAt, int& srcLength, float& dstAt, float& dstLength, bool fromEnd) {
    // Source and target shrink together, so the picture is cut and not squeezed. With 200 source
    // pixels and amount 0.25, 50 are kept; fromEnd reads them from 150 on and shifts the target by
    // three quarters of its length.
    const int keep = static_cast<int>(std::round(srcLength * amount));
    const float keepLength = dstLength * amount;
    if (fromEnd) {
      srcAt = srcLength - keep;
      dstAt += dstLength - keepLength;
    }
    srcLength = keep;
    dstLength = keepLength;
  };
  if (item.fillMethod == engine::FillMethod::Horizontal && amount < 1.0f)
    keepPart(src.x, src.w, dst.x, dst.w, item.fillOrigin == 1);
  else if (item.fillMethod == engine::FillMethod::Vertical && amount < 1.0f)
    keepPart(src.y, src.h, dst.y, dst.h, item.fillOrigin == 0);  // origin 0: from the bottom up
  // A tiny fill can round to no source pixels at all: 200 * 0.002 gives 0.
  if (src.w <= 0 || src.h <= 0) return;
  int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(_renderer, texture, &src, &dst, item.rotationDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

namespace {

const char* const Ellipsis = "\xE2\x80\xA6";

// Byte offsets where each character of `text` starts, and its end.
std::vector<size_t> CharacterStarts(const std::string& text) {
  std::vector<size_t> starts;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so a cut at a listed offset does not
  // split one. A one-byte letter followed by a two-byte one gives 0, 1 and the end, 3.
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

// A text that cannot be measured counts as width 0, and so as fitting.
int WidthOf(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

}  // namespace

int SdlRenderer::FontPixels(const DrawItem& item) const { return static_cast<int>(std::round(item.fontSize * _scale)); }

int SdlRenderer::RimPixels(const DrawItem& item) const {
  // A wanted rim keeps at least one pixel: a width of 2 at scale 0.2 is 0.4, which would round
  // away.
  return item.outlineWidth > 0 ? std::max(1, static_cast<int>(std::round(item.outlineWidth * _scale))) : 0;
}

// Returns the text as it will be drawn, shortened with an ellipsis if it is wider than its box.
// Texts that may wrap, empty texts and boxes without a width come back unchanged. The result is
// remembered by text, font size, weight and room, because measuring costs several font calls.
std::string SdlRenderer::OneLineText(const DrawItem& item) {
  if (!item.oneLine || item.text.empty() || item.size.x <= 0) return item.text;
  const int px = FontPixels(item);
  const int rim = RimPixels(item);
  // The rim sticks out on both sides of the glyphs, so it is taken from the room twice.
  const int room = static_cast<int>(item.size.x * _scale) - 2 * rim;
  FitKey key{item.text, px, item.bold, room};
  if (auto it = _fitted.find(key); it != _fitted.end()) return it->second;
  TTF_Font* font = px >= 4 ? FontFor(px, item.bold) : nullptr;
  if (!font) return item.text;

  std::string fitted = item.text;
  if (WidthOf(font, fitted) > room) {
    // What the layout cut short already ends with the ellipsis: it is measured again here.
    std::string text = item.text;
    const size_t mark = std::char_traits<char>::length(Ellipsis);
    // Removing the old mark first keeps the result from ending in two of them.
    if (text.size() >= mark && text.compare(text.size() - mark, mark, Ellipsis) == 0) text.resize(text.size() - mark);
    const std::vector<size_t> starts = CharacterStarts(text);
    // The most characters that fit beside the ellipsis (a prefix grows no narrower).
    size_t lo = 0, hi = starts.size() - 1;
    while (lo < hi) {
      // Rounds up so the search advances: with lo = 3 and hi = 4, rounding down would try 3 again
      // and again. If not even one character fits, lo stays 0 and the ellipsis alone is left.
      size_t mid = (lo + hi + 1) / 2;
      if (WidthOf(font, text.substr(0, starts[mid]) + Ellipsis) <= room)
        lo = mid;
      else
        hi = mid - 1;
    }
    fitted = text.substr(0, starts[lo]);
    while (!fitted.empty() && fitted.back() == ' ') fitted.pop_back();
    fitted += Ellipsis;
  }
  // The whole cache is dropped when full; the next draws simply measure again.
  if (_fitted.size() >= 512) _fitted.clear();  // names change rarely; counters are not one-line
  _fitted.emplace(std::move(key), fitted);
  return fitted;
}

// Draws a text from its cached texture and renders that texture first if it is missing. Rim and
// glyphs are baked into one picture, while alpha, backdrop, position and rotation are applied at
// each draw.
void SdlRenderer::DrawText(const DrawItem& item) {
  if (item.text.empty() || item.color.a <= 0.0f) return;
  int px = FontPixels(item);
  if (px < 4) return;
  // Alpha is left out of the key on purpose: it is applied to the finished texture, so a fading
  // text does not render anew for each step.
  auto rgbOf = [](engine::Color c) {
    return (uint32_t(Channel(c.r)) << 16) | (uint32_t(Channel(c.g)) << 8) | Channel(c.b);
  };
  int rim = RimPixels(item);
  const std::string text = OneLineText(item);
  TextKey key{text,
              px,
              item.bold,
              rgbOf(item.color),
              static_cast<int>(item.align),
              rim,
              rim > 0 ? rgbOf(item.outlineColor) : 0,
              item.oneLine};
  auto it = _texts.find(key);
  if (it == _texts.end()) {
    TTF_Font* font = FontFor(px, item.bold);
    if (!font) return;
    // A one-line text was cut to its box above and is never broken over lines.
    int wrap = item.size.x > 0 && !item.oneLine ? static_cast<int>(item.size.x * _scale) : 0;
    // Lines broken over the box keep the item's alignment.
    TTF_SetFontWrappedAlign(font, item.align == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : item.align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                           : TTF_WRAPPED_ALIGN_CENTER);
    // Rendered fully opaque, since the item's alpha comes later. `widen` gives the outlined
    // version room for its rim on both sides, so its lines break where the plain ones do.
    auto render = [&](engine::Color c, int widen) {
      SDL_Color colour{Channel(c.r), Channel(c.g), Channel(c.b), 255};
      return wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, wrap + widen)
                      : TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    };
    SDL_Surface* surface = render(item.color, 0);
    if (surface && rim > 0) {
      // The rim: the same text drawn with the font's outline, the glyphs laid over it.
      TTF_SetFontOutline(font, rim);
      SDL_Surface* outline = render(item.outlineColor, 2 * rim);
      // The font is shared through the cache, so the outline must be switched off again or the
      // next plain text would get one.
      TTF_SetFontOutline(font, 0);
      // If the outline cannot be rendered, the plain glyphs are used alone.
      if (outline) {
        // The outlined picture is larger by the rim on each side, so the glyphs go in by that much
        // to sit in the middle.
        SDL_Rect at{rim, rim, surface->w, surface->h};
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(surface, nullptr, outline, &at);
        SDL_FreeSurface(surface);
        surface = outline;
      }
    }
    if (!surface) return;
    CachedText cached;
    cached.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    cached.width = surface->w;
    cached.height = surface->h;
    SDL_FreeSurface(surface);
    // Nothing is cached after a failure, so the next draw tries again.
    if (!cached.texture) return;
    it = _texts.emplace(key, cached).first;
  }
  CachedText& t = it->second;
  // Marks the entry as used in this frame, which EvictTexts looks at.
  t.lastUsed = _frame;
  SDL_SetTextureAlphaMod(t.texture, Channel(item.color.a));
  SDL_FRect box = ToWindow(item);
  // The texture keeps its own size and may run past the box: a text 260 wide centred in a box of
  // 200 starts 30 to the left of it.
  float x = box.x;
  if (item.align == engine::TextAlign::Center)
    x = box.x + (box.w - t.width) * 0.5f;
  else if (item.align == engine::TextAlign::Right)
    x = box.x + box.w - t.width;
  SDL_FRect dst{x, box.y + (box.h - t.height) * 0.5f, static_cast<float>(t.width), static_cast<float>(t.height)};
  if (item.backdrop.a > 0) {
    const float margin = engine::TextBackdropMargin * static_cast<float>(px);
    SDL_FRect band{dst.x - margin, dst.y - margin * 0.5f, dst.w + 2 * margin, dst.h + margin};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // The band fades with the text: a backdrop alpha of 0.5 under a text at 0.5 is drawn at 0.25.
    SDL_SetRenderDrawColor(_renderer, Channel(item.backdrop.r), Channel(item.backdrop.g), Channel(item.backdrop.b),
                           Channel(item.backdrop.a * item.color.a));
    SDL_RenderFillRectF(_renderer, &band);
  }
  // The pivot is the centre of the item's box, given relative to the texture, so a text aligned
  // left or right turns with its box and not about its own middle.
  SDL_FPoint centre{box.x + box.w / 2 - dst.x, box.y + box.h / 2 - dst.y};
  SDL_RenderCopyExF(_renderer, t.texture, nullptr, &dst, item.rotationDegrees, &centre, SDL_FLIP_NONE);
}

void SdlRenderer::EvictTexts() {
  // Texts that change every frame (counters) would pile up; drop the unused ones.
  if (_texts.size() < 512) return;
  for (auto it = _texts.begin(); it != _texts.end();) {
    // Texts used within the last 120 drawn frames stay, even if the cache is then still above the
    // limit.
    if (_frame - it->second.lastUsed > 120) {
      SDL_DestroyTexture(it->second.texture);
      it = _texts.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::FreeTexturesOfDeadImages() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second.first.expired()) {
      SDL_DestroyTexture(it->second.second);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

// The scene's backdrop: the first picture that covers the whole canvas (the
// felt and its room, the menu's background).
const DrawItem* Backdrop(const engine::DrawList& list) {
  // The result points into the list and is valid only as long as the list is. Size and position
  // may be off by a pixel or so, because layout values are not exact.
  for (const DrawItem& item : list.items) {
    // The shape first: reading a picture draws it when it is drawn lazily.
    if (item.kind != DrawItem::Kind::Sprite || !item.sprite || item.size.x < engine::CanvasWidth - 1 ||
        item.size.y < engine::CanvasHeight - 1 || std::fabs(item.center.x - engine::CanvasWidth * 0.5f) >= 2 ||
        std::fabs(item.center.y - engine::CanvasHeight * 0.5f) >= 2)
      continue;
    if (item.sprite->image) return &item;
  }
  return nullptr;
}

// The mean colour of one edge of an image (0 top, 1 bottom, 2 left, 3 right).
engine::Color EdgeColor(const engine::Image& image, int edge) {
  // Averages the unpacked channels along one row or column and returns an opaque colour; an edge
  // without pixels gives black.
  float r = 0, g = 0, b = 0;
  int n = 0;
  const bool row = edge < 2;
  const int count = row ? image.width : image.height;
  for (int i = 0; i < count; ++i) {
    const int x = row ? i : (edge == 2 ? 0 : image.width - 1);
    const int y = row ? (edge == 0 ? 0 : image.height - 1) : i;
    const engine::Color c = engine::UnpackColor(image.pixels[static_cast<size_t>(y * image.width + x)]);
    r += c.r, g += c.g, b += c.b;
    ++n;
  }
  return n ? engine::Color(r / n, g / n, b / n, 1) : engine::Color::Black();
}

}  // namespace

// Colours the space around the canvas to match the edges of the backdrop, so the picture seems to
// run on. Without a backdrop the bars keep the colour the output was cleared to.
void SdlRenderer::FillBars(const engine::DrawList& list) {
  const DrawItem* backdrop = Backdrop(list);
  if (!backdrop) return;
  const std::shared_ptr<const engine::Image>& image = backdrop->sprite->image;
  if (image != _barsImage) {  // the edges of a picture are read once
    // Holding on to the picture also keeps its address from passing to another image, which the
    // comparison above would take for the same one.
    _barsImage = image;
    for (int edge = 0; edge < 4; ++edge) _barColors[static_cast<size_t>(edge)] = EdgeColor(*image, edge);
  }
  // The window's size as this frame's viewport read it.
  const float w = static_cast<float>(_outputW), h = static_cast<float>(_outputH);
  const float cw = engine::CanvasWidth * _scale, ch = engine::CanvasHeight * _scale;
  // In the order of EdgeColor: top, bottom, left, right. The first two span the full width and the
  // side bars only the canvas height, so the corners are not painted twice.
  const SDL_FRect bars[4] = {{0, 0, w, _offsetY},
                             {0, _offsetY + ch, w, h - _offsetY - ch},
                             {0, _offsetY, _offsetX, ch},
                             {_offsetX + cw, _offsetY, w - _offsetX - cw, ch}};
  for (int edge = 0; edge < 4; ++edge) {
    const SDL_FRect& bar = bars[edge];
    // The canvas fills at least one direction, so the bars of that direction have no size.
    if (bar.w <= 0 || bar.h <= 0) continue;
    const engine::Color c = _barColors[static_cast<size_t>(edge)];
    SDL_SetRenderDrawColor(_renderer, Channel(c.r), Channel(c.g), Channel(c.b), 255);
    SDL_RenderFillRectF(_renderer, &bar);
  }
}

void SdlRenderer::BeginFrame() {
  ++_frame;
  // Images die with what showed them (cards, avatars of a closed panel); their textures go now.
  FreeTexturesOfDeadImages();
  // Must precede drawing, as the conversions from canvas to window use these values.
  UpdateViewport();
}

void SdlRenderer::FillCanvas(const engine::Color& background) {
  SDL_FRect canvas{_offsetX, _offsetY, engine::CanvasWidth * _scale, engine::CanvasHeight * _scale};
  SDL_SetRenderDrawColor(_renderer, Channel(background.r), Channel(background.g), Channel(background.b), 255);
  SDL_RenderFillRectF(_renderer, &canvas);
}

// Draws the items in list order, later ones on top. `region` is in canvas units and only saves
// work; the real limit is _region in window pixels, which the caller sets beforehand for the same
// area.
void SdlRenderer::DrawItems(const engine::DrawList& list, const engine::ClipRect* region) {
  for (const DrawItem& item : list.items) {
    // Only what can reach the region: the item's box turned by its rotation (texts may run past their box).
    if (region && item.kind != DrawItem::Kind::Text) {
      float c = std::fabs(std::cos(item.rotationDegrees * engine::Deg2Rad));
      float s = std::fabs(std::sin(item.rotationDegrees * engine::Deg2Rad));
      // The same turned box as in Unseen, with two canvas units to spare, so edges softened by
      // scaling are not missed.
      float ex = (item.size.x * c + item.size.y * s) * 0.5f + 2, ey = (item.size.x * s + item.size.y * c) * 0.5f + 2;
      if (item.center.x + ex < region->x || item.center.x - ex > region->x + region->width ||
          item.center.y + ey < region->y || item.center.y - ey > region->y + region->height)
        continue;
    }
    ApplyClip(item);
    if (_clippedAway) continue;
    switch (item.kind) {
      case DrawItem::Kind::Sprite: DrawSprite(item); break;
      case DrawItem::Kind::Rect: DrawRect(item); break;
      case DrawItem::Kind::Text: DrawText(item); break;
    }
  }
  // Cleared here so that this frame's limit does not carry over into the next.
  _region.reset();
  SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderer::Draw(const engine::DrawList& list) {
  BeginFrame();
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  // Paints the whole output, so nothing of the previous frame is left in the bars.
  SDL_RenderClear(_renderer);
  FillBars(list);
  FillCanvas(list.background);
  // Nothing spills into the bars beside or above the canvas (a knock animation waiting off the table's side).
  _region = CanvasPixels();
  DrawItems(list, nullptr);
  EvictTexts();
}

// Redraws the background and the items inside one area, cut to the canvas. It counts on the
// renderer still holding the previous frame elsewhere, because nothing outside the area is
// painted; the bars are not touched.
void SdlRenderer::DrawRegion(const engine::DrawList& list, const engine::ClipRect& region) {
  BeginFrame();
  // Whole window pixels covering the region.
  int x0 = static_cast<int>(std::floor(_offsetX + region.x * _scale));
  // Near edges round down and far edges up: from 10.3 to 20.6 becomes 10 to 21. Rounding inwards
  // would leave stale pixels along the border.
  int y0 = static_cast<int>(std::floor(_offsetY + region.y * _scale));
  int x1 = static_cast<int>(std::ceil(_offsetX + (region.x + region.width) * _scale));
  int y1 = static_cast<int>(std::ceil(_offsetY + (region.y + region.height) * _scale));
  SDL_Rect area{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_Rect canvasPixels = CanvasPixels();
  // A region wholly off the canvas becomes an area without size.
  if (!SDL_IntersectRect(&area, &canvasPixels, &area)) area = SDL_Rect{x0, y0, 0, 0};
  _region = area;
  // Set before the background fill, which would otherwise wipe the canvas outside the area.
  SDL_RenderSetClipRect(_renderer, &area);
  FillCanvas(list.background);
  DrawItems(list, &region);
}

}  // namespace app
