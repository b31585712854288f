#pragma once
// Resources by path: sprites (RGBA images), audio clips, object templates and
// records (any typed data, such as a design record). Everything is registered
// by code; art is generated on first use by a registered factory and then
// cached. Paths look like "Prefabs/Card_3" or "Avatars/Male/07".

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Straight (non-premultiplied) RGBA, 8 bits per channel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAABBGGRR (byte order R, G, B, A in memory)
  Image() = default;
  Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A sprite's pixels: either there from the start, or drawn by a function the
// first time anything looks at them (then kept). Copies share the one drawing,
// so a sprite handed out before its picture is needed costs nothing until then.
class LazyImage {
 public:
  using Draw = std::function<std::shared_ptr<const Image>()>;

  LazyImage() = default;
  LazyImage(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like the pointer it replaces
  template <class P>
  requires std::convertible_to<P, std::shared_ptr<const Image>> LazyImage(P&& image)
      : _image(std::forward<P>(image)) {}  // NOLINT(google-explicit-constructor)

  // Pixels drawn by `draw` on first use; `draw` returning null means "no picture".
  static LazyImage Deferred(Draw draw);

  const std::shared_ptr<const Image>& shared() const;
  const Image* get() const { return shared().get(); }
  const Image* operator->() const { return get(); }
  const Image& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator const std::shared_ptr<const Image>&() const { return shared(); }  // NOLINT(google-explicit-constructor)
  // True once the pixels exist (always, for an image given directly).
  bool drawn() const;
  // The same picture (one drawing, or the same pixels given directly), told without drawing anything.
  bool SameAs(const LazyImage& other) const {
    return _pending || other._pending ? _pending == other._pending : _image == other._image;
  }

  friend bool operator==(const LazyImage& a, const LazyImage& b) { return a.get() == b.get(); }
  friend bool operator==(const LazyImage& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  struct Pending;
  std::shared_ptr<const Image> _image;
  std::shared_ptr<Pending> _pending;
};

struct Sprite {
  std::string name;
  LazyImage image;
  float pixelsPerUnit = 100.0f;  // world size = pixel size / pixelsPerUnit
  Vector2 pivot{0.5f, 0.5f};     // 0..1 within the image, (0,0) bottom-left
  Vector2 WorldSize() const {
    return image ? Vector2{image->width / pixelsPerUnit, image->height / pixelsPerUnit} : Vector2{};
  }
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite named `name` whose pixels `draw` makes the first time the picture
// is shown or measured.
SpritePtr MakeLazySprite(std::string name, std::function<Image()> draw, float pixelsPerUnit = 100);

// Mono 32-bit float samples in [-1, 1].
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  float Length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class Resources {
 public:
  using SpriteFactory = std::function<SpritePtr()>;
  using ClipFactory = std::function<AudioClipPtr()>;
  // Builds the template's objects under `parent` (may be null) and returns the root.
  using TemplateBuilder = std::function<GameObject*(World&, Transform* parent)>;

  // Process-wide catalogue shared by every World (registration is cheap; generation is lazy).
  static Resources& Shared();

  void AddSprite(const std::string& path, SpritePtr sprite);
  void AddSpriteFactory(const std::string& path, SpriteFactory factory);
  // Null (with a warning) when nothing is registered under the path.
  SpritePtr LoadSprite(const std::string& path);
  // Every sprite directly or indirectly under `folder` ("Avatars/Male"), ordered by path.
  std::vector<SpritePtr> LoadAllSprites(const std::string& folder);
  bool HasSprite(const std::string& path) const;

  void AddClip(const std::string& path, AudioClipPtr clip);
  void AddClipFactory(const std::string& path, ClipFactory factory);
  AudioClipPtr LoadClip(const std::string& path);

  void AddTemplate(const std::string& path, TemplateBuilder builder);
  bool HasTemplate(const std::string& path) const;
  GameObject* Instantiate(const std::string& path, World& world, Transform* parent = nullptr);

  template <class T>
  void AddRecord(const std::string& path, std::shared_ptr<T> record) {
    _records[path] = std::shared_ptr<void>(record);
    _recordTypes[path] = typeid(T).name();
  }
  template <class T>
  std::shared_ptr<T> LoadRecord(const std::string& path) const {
    auto it = _records.find(path);
    if (it == _records.end() || _recordTypes.at(path) != typeid(T).name()) return nullptr;
    return std::static_pointer_cast<T>(it->second);
  }

  void Clear();

 private:
  struct SpriteEntry {
    SpritePtr sprite;
    SpriteFactory factory;
  };
  struct ClipEntry {
    AudioClipPtr clip;
    ClipFactory factory;
  };
  std::map<std::string, SpriteEntry> _sprites;
  std::map<std::string, ClipEntry> _clips;
  std::map<std::string, TemplateBuilder> _templates;
  std::map<std::string, std::shared_ptr<void>> _records;
  std::map<std::string, std::string> _recordTypes;
};

}  // namespace engine
