/*
 * Builds a banner object by object and leaves its removal to a tween sequence, so the callers
 * return at once and keep no handle to it. The three public functions share one builder and differ
 * in text, colour, height and duration. Their heights, 820, 560 and 300, lie 260 apart while a
 * panel is 220 high, so all three can show together without overlapping.
 */
#include "app/ReminderBanner.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

namespace app {

using namespace engine;

namespace {

// A panel centred `y` canvas pixels above the middle, shown for `seconds`, then faded and removed.
void ShowBanner(World& world, const std::string& name, const std::string& title, const std::string& body, float y,
                Color background, float seconds) {
  GameObject* root = world.CreateObject(name);
  root->dontDestroyOnLoad = true;
  root->AddComponent<Canvas>()->sortingOrder = 100;
  GameObject* panel = world.CreateObject("Panel", root->transform());
  auto* widget = panel->AddComponent<Widget>();
  widget->size = {1000, 220};
  panel->transform()->SetLocalPosition({0, y, 0});
  auto* group = panel->AddComponent<PanelGroup>();
  group->blocksRaycasts = false;
  auto* back = panel->AddComponent<UiImage>();
  back->color = background;
  back->raycastTarget = false;

  auto addText = [&](const std::string& textName, const std::string& value, float at, float size, bool bold,
                     int lines) {
    GameObject* o = world.CreateObject(textName, panel->transform());
    // Height for the given number of lines at 1.6 times the font size: the title gets 44 * 1.6 =
    // 70.4, the body 30 * 1.6 * 3 = 144.
    o->AddComponent<Widget>()->size = {960, size * 1.6f * static_cast<float>(lines)};
    o->transform()->SetLocalPosition({0, at, 0});
    auto* t = o->AddComponent<Text>();
    t->text = value;
    t->fontSize = size;
    t->bold = bold;
  };
  addText("Title", title, 50, 44, true, 1);
  addText("Body", body, -40, 30, false, 3);  // a path may take more than one line

  Sequence seq = MakeSequence(world);
  seq.AppendInterval(seconds);
  seq.Append(DoFade(group, 0.0f, 0.6f));
  // Runs after the wait and the fade, 4.6 seconds in for a reminder. The pointer is captured by
  // value because the local is gone by then.
  seq.AppendCallback([&world, root] { world.Destroy(root); });
}

}  // namespace

int ShowDueReminders(World& world) {
  auto due = Notifications::Shared().TakeDue(world.clock().Now());
  if (due.empty()) return 0;
  for (const auto& r : due) Log::Info("Reminder due: " + r.title + " - " + r.text);
  // The list is not empty here, so there is a last entry; the others appear in the log alone.
  const auto& newest = due.back();
  ShowBanner(world, "ReminderBanner", newest.title, newest.text, 820, Color::Rgb(20, 20, 28, 230), 4.0f);
  return static_cast<int>(due.size());
}

void ShowSaveWarning(World& world, const std::string& reason) {
  ShowBanner(world, "SaveWarningBanner", "Progress will not be saved", reason, 560, Color::Rgb(120, 24, 24, 235), 8.0f);
}

void ShowMovedAsideNotice(World& world, const std::string& movedTo) {
  ShowBanner(world, "MovedAsideBanner", "Your saved game could not be read",
             "It was kept as " + movedTo + "; a new game starts", 300, Color::Rgb(150, 90, 10, 235), 10.0f);
}

}  // namespace app
