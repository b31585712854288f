/*
 * Keeps resources in maps keyed by path and puts off the costly work twice: a factory runs at the
 * first load of its path, and a deferred image draws its pixels when they are first read, which
 * may be later still. Only the drawing is synchronised, by a once flag; the maps are not.
 */
#include "engine/Resources.h"

#include <atomic>
#include <mutex>

#include "engine/Log.h"

namespace engine {

// Shared by all copies of a deferred image. A once_flag cannot be asked whether it has run, so
// `done` answers that for drawn().
struct LazyImage::Pending {
  std::once_flag once;
  Draw draw;
  std::shared_ptr<const Image> image;
  std::atomic<bool> done{false};
};

LazyImage LazyImage::Deferred(Draw draw) {
  LazyImage lazy;
  lazy._pending = std::make_shared<Pending>();
  lazy._pending->draw = std::move(draw);
  return lazy;
}

const std::shared_ptr<const Image>& LazyImage::shared() const {
  if (!_pending) return _image;
  Pending& p = *_pending;
  // Threads arriving during the drawing wait for it. If `draw` throws, the flag stays unset and
  // `draw` is still held, so the next call tries again.
  std::call_once(p.once, [&p] {
    if (p.draw) p.image = p.draw();
    p.draw = nullptr;  // whatever it held is no longer needed
    p.done.store(true, std::memory_order_release);
  });
  return p.image;
}

bool LazyImage::drawn() const {
  if (!_pending) return true;
  return _pending->done.load(std::memory_order_acquire);
}

SpritePtr MakeLazySprite(std::string name, std::function<Image()> draw, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->image = LazyImage::Deferred(
      [draw = std::move(draw)]() -> std::shared_ptr<const Image> { return std::make_shared<const Image>(draw()); });
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

Resources& Resources::Shared() {
  static Resources shared;
  return shared;
}

// Replaces the whole entry, so an earlier factory or cached sprite at the path is dropped.
void Resources::AddSprite(const std::string& path, SpritePtr sprite) { _sprites[path] = {std::move(sprite), nullptr}; }

void Resources::AddSpriteFactory(const std::string& path, SpriteFactory factory) {
  _sprites[path] = {nullptr, std::move(factory)};
}

bool Resources::HasSprite(const std::string& path) const { return _sprites.count(path) != 0; }

SpritePtr Resources::LoadSprite(const std::string& path) {
  auto it = _sprites.find(path);
  if (it == _sprites.end()) {
    Log::Warning("Resources: no sprite at '" + path + "'");
    return nullptr;
  }
  SpriteEntry& e = it->second;
  // A null result is not remembered: the factory runs again at the next load.
  if (!e.sprite && e.factory) e.sprite = e.factory();
  return e.sprite;
}

std::vector<SpritePtr> Resources::LoadAllSprites(const std::string& folder) {
  // The slash keeps "Avatars/Male" from matching "Avatars/Male2/01"; an empty folder matches every
  // path.
  std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::vector<SpritePtr> out;
  // The map is sorted, so matching paths form one run that starts at lower_bound.
  for (auto it = _sprites.lower_bound(prefix); it != _sprites.end() && it->first.compare(0, prefix.size(), prefix) == 0;
       ++it) {
    if (SpritePtr s = LoadSprite(it->first)) out.push_back(s);
  }
  return out;
}

void Resources::AddClip(const std::string& path, AudioClipPtr clip) { _clips[path] = {std::move(clip), nullptr}; }

void Resources::AddClipFactory(const std::string& path, ClipFactory factory) {
  _clips[path] = {nullptr, std::move(factory)};
}

AudioClipPtr Resources::LoadClip(const std::string& path) {
  auto it = _clips.find(path);
  // Unlike a missing sprite, a missing clip gives no warning.
  if (it == _clips.end()) return nullptr;
  ClipEntry& e = it->second;
  if (!e.clip && e.factory) e.clip = e.factory();
  return e.clip;
}

void Resources::AddTemplate(const std::string& path, TemplateBuilder builder) { _templates[path] = std::move(builder); }

bool Resources::HasTemplate(const std::string& path) const { return _templates.count(path) != 0; }

GameObject* Resources::Instantiate(const std::string& path, World& world, Transform* parent) {
  auto it = _templates.find(path);
  if (it == _templates.end()) {
    Log::Error("Resources: no template at '" + path + "'");
    return nullptr;
  }
  return it->second(world, parent);
}

void Resources::Clear() {
  _sprites.clear();
  _clips.clear();
  _templates.clear();
  _records.clear();
  _recordTypes.clear();
}

}  // namespace engine
