#include "app/ReminderBanner.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

namespace app {

using namespace engine;

int ShowDueReminders(World& world) {
  auto due = Notifications::Shared().TakeDue(world.clock().Now());
  if (due.empty()) return 0;
  for (const auto& r : due) Log::Info("Reminder due: " + r.title + " - " + r.text);
  const auto& newest = due.back();

  GameObject* root = world.CreateObject("ReminderBanner");
  root->dontDestroyOnLoad = true;
  root->AddComponent<Canvas>()->sortingOrder = 100;
  GameObject* panel = world.CreateObject("Panel", root->transform());
  auto* widget = panel->AddComponent<Widget>();
  widget->size = {1000, 220};
  panel->transform()->SetLocalPosition({0, 820, 0});
  auto* group = panel->AddComponent<PanelGroup>();
  group->blocksRaycasts = false;
  auto* back = panel->AddComponent<UiImage>();
  back->color = Color::Rgb(20, 20, 28, 230);
  back->raycastTarget = false;

  auto addText = [&](const std::string& name, const std::string& value, float y, float size, bool bold) {
    GameObject* o = world.CreateObject(name, panel->transform());
    o->AddComponent<Widget>()->size = {960, size * 1.6f};
    o->transform()->SetLocalPosition({0, y, 0});
    auto* t = o->AddComponent<Text>();
    t->text = value;
    t->fontSize = size;
    t->bold = bold;
  };
  addText("Title", newest.title, 50, 44, true);
  addText("Body", newest.text, -40, 34, false);

  Sequence seq = MakeSequence(world);
  seq.AppendInterval(4.0f);
  seq.Append(DoFade(group, 0.0f, 0.6f));
  seq.AppendCallback([&world, root] { world.Destroy(root); });
  return static_cast<int>(due.size());
}

}  // namespace app
