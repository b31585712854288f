#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

constexpr Vector2 Centre{540, 960};
constexpr float Frame = 1.0f / 60.0f;

class WidgetTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> world = testing_support::MakeWorld();
  GameObject* canvas = MakeCanvas("Canvas", 0);

  GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* o = world->CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  }

  // A widget of `size` whose centre is `offset` from its parent's centre.
  GameObject* Make(const std::string& name, GameObject* parent, Vector2 size, Vector2 offset = {}) {
    GameObject* o = world->CreateObject(name, parent->transform());
    Widget* w = o->AddComponent<Widget>();
    w->size = size;
    w->SetAnchoredPosition(offset);
    return o;
  }

  Button* MakeButton(const std::string& name, GameObject* parent, Vector2 size, Vector2 offset,
                     std::vector<std::string>& clicks) {
    GameObject* o = Make(name, parent, size, offset);
    o->AddComponent<UiImage>();
    Button* b = o->AddComponent<Button>();
    b->onClick.AddListener([&clicks, name] { clicks.push_back(name); });
    return b;
  }

  void Touch(int finger, Vector2 from, std::vector<Vector2> path = {}) {
    world->input().BeginTouch(finger, from);
    world->Tick(Frame);
    for (Vector2 p : path) {
      world->input().MoveTouch(finger, p);
      world->Tick(Frame);
    }
    world->input().EndTouch(finger);
    world->Tick(Frame);
  }

  DrawList Draw(CanvasLayer layer = CanvasLayer::OverWorld) {
    DrawList list;
    world->ui().AppendDrawItems(*world, list, layer);
    return list;
  }
};

TEST_F(WidgetTest, PressReachesTheTopMostWidgetAndNothingBeneathIt) {
  std::vector<std::string> clicks;
  MakeButton("below", canvas, {400, 400}, {0, 0}, clicks);
  Button* above = MakeButton("above", canvas, {200, 200}, {100, 100}, clicks);

  Touch(1, Centre + Vector2{150, 150});    // overlap: the later sibling is on top
  Touch(1, Centre + Vector2{-150, -150});  // only the lower button there
  EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));

  // A finger that goes down on one button and comes up on another presses neither.
  clicks.clear();
  world->input().BeginTouch(2, Centre + Vector2{150, 150});
  world->Tick(Frame);
  world->input().MoveTouch(2, Centre + Vector2{-150, -150});
  world->Tick(Frame);
  world->input().EndTouch(2);
  world->Tick(Frame);
  EXPECT_TRUE(clicks.empty());

  // A button that cannot be pressed still covers the one beneath; so does a bare picture.
  above->interactable = false;
  EXPECT_FALSE(world->ui().PressAt(*world, Centre + Vector2{150, 150}));
  above->interactable = true;
  Make("cover", canvas, {100, 100}, {-150, -150})->AddComponent<UiImage>();
  EXPECT_FALSE(world->ui().PressAt(*world, Centre + Vector2{-150, -150}));
  EXPECT_TRUE(world->ui().IsPointerOverWidget(Centre + Vector2{-150, -150}));

  // Labels, inactive objects and hidden canvases let presses through.
  Make("label", canvas, {400, 400})->AddComponent<Text>()->text = "PLAY";
  GameObject* hidden = Make("hidden", canvas, {400, 400});
  hidden->AddComponent<UiImage>();
  hidden->SetActive(false);
  EXPECT_TRUE(world->ui().PressAt(*world, Centre + Vector2{150, 150}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"above"}));
  EXPECT_FALSE(world->ui().IsPointerOverWidget(Centre + Vector2{500, 0}));
}

TEST_F(WidgetTest, PanelGroupFlagsDecideWhetherPressesStopOrPassThrough) {
  struct Case {
    bool interactable, blocksRaycasts;
    const char* expected;  // who gets the press
  };
  const Case cases[] = {
      {true, true, "panel"},
      {false, true, ""},  // a locked panel still catches the press
      {false, false, "table"},
      {true, false, "table"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> clicks;
    GameObject* root = Make("root", canvas, {1080, 1920});
    MakeButton("table", root, {600, 600}, {}, clicks);
    GameObject* panel = Make("panelObject", root, {800, 800});
    PanelGroup* group = panel->AddComponent<PanelGroup>();
    group->interactable = c.interactable;
    group->blocksRaycasts = c.blocksRaycasts;
    MakeButton("panel", Make("inner", panel, {300, 300}), {300, 300}, {}, clicks);  // nested below the group

    world->ui().PressAt(*world, Centre);
    EXPECT_EQ(clicks.empty() ? "" : clicks[0], std::string(c.expected))
        << "interactable " << c.interactable << ", blocks " << c.blocksRaycasts;
    world->Destroy(root);
    world->Tick(Frame);
  }
}

TEST_F(WidgetTest, ToggleSetWithoutNotifyStaysSilent) {
  GameObject* o = Make("toggle", canvas, {100, 100});
  Toggle* toggle = o->AddComponent<Toggle>();
  UiImage* check = Make("check", o, {50, 50})->AddComponent<UiImage>();
  toggle->graphic = check;
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  toggle->SetIsOn(false);  // no change, no call
  EXPECT_TRUE(changes.empty());

  Touch(1, Centre);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(WidgetTest, SliderKeepsItsValueInsideTheRange) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  const Case cases[] = {
      {50, 200, true, 123.4f, 123}, {50, 200, true, 123.5f, 124}, {50, 200, true, 10, 50},
      {50, 200, true, 5000, 200},   {0, 1, false, 0.25f, 0.25f},  {0, 1, false, -3, 0},
      {3000, 10000, true, 0, 3000},
  };
  for (const Case& c : cases) {
    Slider slider;  // pure logic, no object needed
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }

  // A new range pulls the value inside it and says so; dragging sets it from the finger.
  GameObject* o = Make("bet", canvas, {1000, 50});
  Slider* slider = o->AddComponent<Slider>();
  slider->SetWholeNumbers(true);
  slider->SetMaxValue(200);
  slider->SetValue(150);
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  slider->SetMaxValue(100);
  EXPECT_EQ(changes, std::vector<float>{100});
  Touch(1, Centre + Vector2{-500, 0}, {Centre + Vector2{0, 30}});
  EXPECT_FLOAT_EQ(slider->value(), 50);

  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 50);
}

TEST_F(WidgetTest, ElasticScrollViewSpringsBackAndDragsDoNotPress) {
  GameObject* viewObject = Make("view", canvas, {400, 400});
  ScrollView* view = viewObject->AddComponent<ScrollView>();
  view->horizontal = false;
  GameObject* contentObject = Make("content", viewObject, {400, 1000});
  Widget* content = contentObject->GetComponent<Widget>();
  content->pivot = {0.5f, 1};
  content->SetAnchoredPosition({0, 200});  // top edge on the view's top edge
  view->content = content;
  std::vector<std::string> clicks;
  Widget* row = MakeButton("row", contentObject, {400, 100}, {}, clicks)->widget();
  row->anchorMin = row->anchorMax = row->pivot = {0.5f, 1};  // hangs from the content's top edge
  row->SetAnchoredPosition({0, -150});

  // Pulling the top down past its edge follows the finger less and less, then springs back.
  Touch(1, Centre, {Centre + Vector2{0, -100}, Centre + Vector2{0, -300}});
  EXPECT_LT(content->anchoredPosition().y, 200 - 50);
  EXPECT_GT(content->anchoredPosition().y, 200 - 300);
  world->Run(1.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 200, 0.5f);
  EXPECT_TRUE(clicks.empty());  // the drag started on the row but pressed nothing

  // Scrolled down by code: the row leaves the view and can no longer be pressed through it.
  view->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition().y, 800, 0.5f);
  EXPECT_TRUE(row->ContainsCanvasPoint(Centre + Vector2{0, 600}));
  EXPECT_FALSE(world->ui().PressAt(*world, Centre + Vector2{0, 600}));
  DrawList list = Draw();
  ASSERT_FALSE(list.items.empty());
  ASSERT_TRUE(list.items.back().clip.has_value());
  EXPECT_FLOAT_EQ(list.items.back().clip->height, 400);

  // Unrestricted content stays wherever it is put.
  view->movementType = ScrollView::MovementType::Unrestricted;
  content->SetAnchoredPosition({0, -2000});
  world->Run(1.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, -2000);
}

TEST_F(WidgetTest, TextInputTakesTypedTextWithinItsLimit) {
  GameObject* o = Make("name", canvas, {600, 100});
  o->AddComponent<UiImage>();
  TextInput* input = o->AddComponent<TextInput>();
  input->textComponent = Make("label", o, {600, 100})->AddComponent<Text>();
  input->characterLimit = 5;
  input->acceptsCharacter = [](char32_t c) { return c != U','; };
  std::vector<std::string> ended;
  input->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

  world->input().TypeText("ignored");  // not focused yet
  world->Tick(Frame);
  Touch(1, Centre);
  ASSERT_TRUE(input->isFocused());
  world->input().TypeText("Al,i\xC3\xA7\n");  // comma refused, a two-byte letter kept, newline dropped
  world->Tick(Frame);
  EXPECT_EQ(input->text(), "Ali\xC3\xA7");
  world->input().TypeText("xyz");
  world->Tick(Frame);
  EXPECT_EQ(input->text(), "Ali\xC3\xA7x");  // five characters at most
  world->input().PressKey(Key::Backspace);
  world->Tick(Frame);
  world->input().PressKey(Key::Backspace);
  world->Tick(Frame);
  EXPECT_EQ(input->text(), "Ali");
  EXPECT_TRUE(ended.empty());

  world->ui().PressAt(*world, {10, 10});  // a press elsewhere ends the edit
  EXPECT_FALSE(input->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Ali"});
  EXPECT_EQ(input->textComponent->text, "Ali");

  input->SetText("Bro\xFFken name");  // broken bytes are dropped, the limit still holds
  EXPECT_EQ(input->text(), "Broke");

  input->characterLimit = 3;  // lowered below the text: typing adds nothing
  Touch(1, Centre);
  world->input().TypeText("more");
  world->Tick(Frame);
  EXPECT_EQ(input->text(), "Broke");
  world->ui().PressAt(*world, {10, 10});  // end the edit while `ended` is still alive
}

TEST_F(WidgetTest, GroupAlphaAndFillReachTheDrawItems) {
  GameObject* outer = Make("outer", canvas, {800, 800});
  outer->AddComponent<PanelGroup>()->alpha = 0.5f;
  GameObject* inner = Make("inner", outer, {400, 400});
  PanelGroup* innerGroup = inner->AddComponent<PanelGroup>();
  GameObject* ring = Make("ring", inner, {200, 100}, {100, 300});
  UiImage* image = ring->AddComponent<UiImage>();
  image->sprite = std::make_shared<Sprite>();
  image->color = Color(1, 1, 1, 0.8f);
  image->fillMethod = FillMethod::Radial360;
  DoFillAmount(image, 0.25f, 0.5f);
  DoFade(innerGroup, 0.5f, 0.5f);
  world->Run(0.6f);

  DrawList list = Draw();
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& item = list.items[0];
  EXPECT_NEAR(item.color.a, 0.8f * 0.5f * 0.5f, 1e-4f);
  EXPECT_EQ(item.fillMethod, FillMethod::Radial360);
  EXPECT_NEAR(item.fillAmount, 0.25f, 1e-4f);
  EXPECT_NEAR(item.center.x, 540 + 100, 1e-3f);
  EXPECT_NEAR(item.center.y, 1920 - (960 + 300), 1e-3f);  // the draw list counts y from the top
  EXPECT_NEAR(item.size.x, 200, 1e-3f);

  // Behind-world canvases draw in their own layer and never count as covering the world.
  GameObject* back = MakeCanvas("Back", -1);
  Make("background", back, {1080, 1920})->AddComponent<UiImage>();
  EXPECT_EQ(Draw().items.size(), 1u);
  EXPECT_EQ(Draw(CanvasLayer::BehindWorld).items.size(), 1u);
  EXPECT_FALSE(world->ui().IsPointerOverWidget({10, 10}));
}

// A one-line label (a name) never wraps: its draw item is one line, and a text far
// longer than the box could hold reaches the backend cut short with an ellipsis, so
// a huge stored name costs no more to draw than a short one.
TEST_F(WidgetTest, AOneLineTextStaysOnOneLineAndAHugeOneIsCutShort) {
  const float width = 400, fontSize = 40;
  Text* label = Make("name", canvas, {width, 60})->AddComponent<Text>();
  label->fontSize = fontSize;
  label->oneLine = true;
  const std::string ellipsis = "\xE2\x80\xA6";
  struct Case {
    std::string text;
    std::string drawn;  // empty: cut short with an ellipsis
  };
  const Case cases[] = {
      {"Ana", "Ana"},
      {"Ana\nMaria", "Ana Maria"},
      {std::string(30, 'W'), std::string(30, 'W')},  // the backend measures real glyphs
      {std::string(1 << 20, 'W'), ""},
  };
  for (const Case& c : cases) {
    label->text = c.text;
    DrawList list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_TRUE(item.oneLine);
    EXPECT_EQ(item.text.find('\n'), std::string::npos);
    if (!c.drawn.empty()) {
      EXPECT_EQ(item.text, c.drawn);
      continue;
    }
    ASSERT_GT(item.text.size(), ellipsis.size());
    EXPECT_EQ(item.text.substr(item.text.size() - ellipsis.size()), ellipsis);
    // No glyph is narrower than a quarter of an em.
    EXPECT_LE(Utf8Length(item.text), static_cast<int>(width / (0.25f * fontSize)) + 2);
  }
  label->oneLine = false;
  label->text = "Ana\nMaria";
  EXPECT_FALSE(Draw().items[0].oneLine);
  EXPECT_EQ(Draw().items[0].text, "Ana\nMaria");
}

TEST_F(WidgetTest, StretchedAnchorsAddTheSizeToTheParentSpan) {
  GameObject* panel = Make("panel", canvas, {1000, 1600});
  Widget* strip = Make("strip", panel, {0, -110})->GetComponent<Widget>();
  strip->anchorMin = {0, 0};
  strip->anchorMax = {1, 1};
  EXPECT_FLOAT_EQ(strip->RectSize().x, 1000);
  EXPECT_FLOAT_EQ(strip->RectSize().y, 1490);

  // A bottom-left anchor with a bottom-left pivot puts the corner at the anchored position.
  Widget* corner = Make("corner", panel, {100, 50})->GetComponent<Widget>();
  corner->anchorMin = corner->anchorMax = {0, 0};
  corner->pivot = {0, 0};
  corner->SetAnchoredPosition({10, 20});
  UiRect bounds = corner->CanvasBounds();
  EXPECT_FLOAT_EQ(bounds.x, 540 - 500 + 10);
  EXPECT_FLOAT_EQ(bounds.y, 960 - 800 + 20);
  corner->SetCanvasPosition({100, 100});
  EXPECT_FLOAT_EQ(corner->CanvasBounds().x, 100);
}

}  // namespace
