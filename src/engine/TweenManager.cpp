// The World's tween service: steps every root tween once a frame and kills
// tweens by target, by object or all at once (see Tween.h).
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/TweenCore.h"

namespace engine {

using detail::TweenCore;

TweenManager::TweenManager(const Time& time) : _time(time) {}

TweenManager::~TweenManager() {
  KillAll(false);
  // Whatever the last kills' callbacks made goes too; no handle may reach this manager again.
  while (!_tweens.empty() || !_added.empty()) {
    auto all = std::move(_tweens);
    all.insert(all.end(), _added.begin(), _added.end());
    _tweens.clear();
    _added.clear();
    ++_busy;
    for (auto& core : all) core->Kill(false);
    --_busy;
  }
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& core) {
  MarkStart(*core);
  (_busy > 0 ? _added : _tweens).push_back(core);
}

void TweenManager::MarkStart(TweenCore& core) const {
  // A tween made during a frame, before the tweens have been stepped, starts
  // from that frame's Step without taking the frame's time: it begins now.
  // One made after (or between frames) takes the next frame's full time.
  core.startFrame = _time.frameCount();
  core.skipFirstDelta = !_stepping && _steppedFrame != core.startFrame;
}

void TweenManager::Leave() {
  if (--_busy > 0) return;
  _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                               [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->nested; }),
                _tweens.end());
  if (!_added.empty()) {
    for (auto& core : _added)
      if (!core->killed && !core->nested) _tweens.push_back(std::move(core));
    _added.clear();
  }
}

void TweenManager::Step() {
  Enter();
  _stepping = true;
  uint64_t frame = _time.frameCount();
  float scaled = _time.deltaTime();
  float real = _time.unscaledDeltaTime();
  for (size_t i = 0, n = _tweens.size(); i < n; ++i) {
    TweenCore* c = _tweens[i].get();
    if (c->killed || c->nested || c->paused || c->complete) continue;
    double dt = c->unscaled ? real : scaled;
    if (c->skipFirstDelta) {
      c->skipFirstDelta = false;
      if (c->startFrame == frame) dt = 0;
    }
    c->elapsed += dt;
    c->Goto(c->elapsed);
  }
  _steppedFrame = frame;
  _stepping = false;
  Leave();
}

void TweenManager::KillAll(bool complete) {
  Enter();
  std::vector<std::shared_ptr<TweenCore>> all = _tweens;
  all.insert(all.end(), _added.begin(), _added.end());
  for (auto& core : all)
    if (!core->nested) core->Kill(complete);
  Leave();
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
  if (!target) return 0;
  Enter();
  std::vector<std::shared_ptr<TweenCore>> hits;
  for (auto* list : {&_tweens, &_added})
    for (auto& core : *list)
      if (!core->nested && core->Involves(target)) hits.push_back(core);
  for (auto& core : hits) core->Kill(complete);
  Leave();
  return static_cast<int>(hits.size());
}

bool TweenManager::IsTweening(const void* target) const {
  for (auto* list : {&_tweens, &_added})
    for (auto& core : *list)
      if (!core->nested && !core->complete && core->Involves(target)) return true;
  return false;
}

void TweenManager::OnObjectDestroyed(GameObject* object) {
  if (!object) return;
  Enter();
  std::vector<std::shared_ptr<TweenCore>> hits;
  for (auto* list : {&_tweens, &_added})
    for (auto& core : *list)
      if (!core->nested && core->UsesObject(object)) hits.push_back(core);
  for (auto& core : hits) core->Kill(false);
  Leave();
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (auto* list : {&_tweens, &_added})
    for (auto& core : *list)
      if (!core->killed && !core->nested) ++n;
  return n;
}

int TweenManager::PlayingCount() const {
  int n = 0;
  for (auto* list : {&_tweens, &_added})
    for (auto& core : *list)
      if (!core->killed && !core->nested && !core->paused && !core->complete) ++n;
  return n;
}

}  // namespace engine