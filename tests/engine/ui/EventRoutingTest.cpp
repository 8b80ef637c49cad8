/*
 * Sends synthetic touches, keys and text through a small UI scene and checks which handlers,
 * button callbacks and field edits come out. One fixture lays three panels at fixed pixel
 * positions and puts a recorder on each; the recorders share one event log, while the button
 * callbacks write to a separate click log. The other fixture builds a text field and logs its
 * change and end-of-edit values. These logs grow through a test, so a later expectation counts the
 * earlier gestures too unless the log was cleared in between. A touch must hit the numbers of the
 * layout, so moving a panel means moving the touch points as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace eng;

namespace {

// Writes every pointer event it receives as "name:event:finger".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler {
public:
    // The log is borrowed from the fixture and has to outlive the component. Several recorders
    // write to the same one, which keeps events of different objects in order of arrival.
    explicit Recorder(std::vector<std::string>* log) : log(log) {}
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }

private:
    // The name comes from the object the component sits on, so finger 2 pressing the right button
    // gives "right:down:2".
    void Note(const char* what, const PointerEventData& e) {
        log->push_back(gameObject()->GetName() + ":" + what + ":" + std::to_string(e.pointerId));
    }
    std::vector<std::string>* log;
};

class EventRoutingTest : public test::UiTestScene {
protected:
    // Along x, left covers 100 to 300, right 400 to 600 and cover 500 to 700; all three cover 100
    // to 300 along y. So x = 450 meets right alone, 550 meets right under cover, and 350 meets
    // nothing. The cover has no button: a touch it takes shows in the event log but not among the
    // clicks.
    EventRoutingTest() {
        // Two buttons side by side, and a recorder panel that overlaps the right one from above.
        Build(UiNode("screen")
                  .Stretch()
                  .Child(UiNode("left")
                             .Anchor({0, 0})
                             .Pivot({0, 0})
                             .Pos(100, 100)
                             .Size(200, 200)
                             .Panel(vec4(1))
                             .Button([this] { clicks.push_back("left"); }))
                  .Child(UiNode("right")
                             .Anchor({0, 0})
                             .Pivot({0, 0})
                             .Pos(400, 100)
                             .Size(200, 200)
                             .Panel(vec4(1))
                             .Button([this] { clicks.push_back("right"); }))
                  .Child(UiNode("cover").Anchor({0, 0}).Pivot({0, 0}).Pos(500, 100).Size(200, 200).Panel(
                      vec4(1))));
        left = Find("screen/left");
        right = Find("screen/right");
        cover = Find("screen/cover");
        left->AddComponent<Recorder>(&events);
        right->AddComponent<Recorder>(&events);
        cover->AddComponent<Recorder>(&events);
        runtime.Iterate();
    }
    // The path starts below the canvas and must lead to an existing child, since the result is
    // dereferenced at once.
    GameObject* Find(const std::string& path) { return canvas->transform()->Find(path)->gameObject(); }

    // Filled by the recorders, whatever the object does with the event.
    std::vector<std::string> events;
    // Filled by the button callbacks alone, so it shows accepted clicks and not mere pointer
    // events.
    std::vector<std::string> clicks;
    GameObject *left = nullptr, *right = nullptr, *cover = nullptr;
};

TEST_F(EventRoutingTest, ATapEntersPressesClicksAndLeaves) {
    Tap({150, 150});
    // The whole vector is compared, so the order counts too: the click follows the release, and
    // the exit comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"left:enter:0", "left:down:0", "left:up:0", "left:click:0",
                                                "left:exit:0"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});
}

TEST_F(EventRoutingTest, TheFrontMostGraphicTakesTheTouch) {
    Tap({550, 150});  // right and cover overlap here; cover is the later sibling
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(events.front(), "cover:enter:0");
    // The cover stays where it is but no longer counts as a hit, so the same point now reaches the
    // button beneath it.
    cover->GetComponent<Image>()->raycastTarget = false;
    events.clear();
    Tap({550, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"right"});
}

TEST_F(EventRoutingTest, TwoFingersPressTwoButtonsIndependently) {
    Touch(1, TouchPhase::Began, {150, 150});
    // x = 450 is inside right and still short of the cover, which begins at 500.
    Touch(2, TouchPhase::Began, {450, 150});
    auto* l = left->GetComponent<Button>();
    auto* r = right->GetComponent<Button>();
    EXPECT_TRUE(l->isPressed());
    EXPECT_TRUE(r->isPressed());
    Touch(1, TouchPhase::Ended, {150, 150});
    // Lifting finger 1 must release its own button only; finger 2 still holds the other.
    EXPECT_FALSE(l->isPressed());
    EXPECT_TRUE(r->isPressed());
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});
    Touch(2, TouchPhase::Ended, {450, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"left", "right"}));
    // The recorded id is that of the finger, so the second button's click carries 2 even though
    // finger 1 is already gone.
    EXPECT_NE(std::find(events.begin(), events.end(), "right:click:2"), events.end());
}

TEST_F(EventRoutingTest, SlidingOffAndBackFollowsEnterAndExitAndClicksOnlyWithoutTravel) {
    Touch(0, TouchPhase::Began, {150, 150});
    Touch(0, TouchPhase::Moved, {350, 150});  // off the button, between the two
    EXPECT_EQ(events.back(), "left:exit:0");
    // Coming back counts as entering again, but it does not undo the 200 pixels travelled, so the
    // release below gives no click.
    Touch(0, TouchPhase::Moved, {150, 150});
    EXPECT_EQ(events.back(), "left:enter:0");
    Touch(0, TouchPhase::Ended, {150, 150});
    EXPECT_TRUE(clicks.empty()) << "the press travelled beyond the drag threshold";

    // Within the threshold it still clicks.
    Touch(0, TouchPhase::Began, {150, 150});
    // The move is 6 across and 5 up, about 7.8 pixels from the press.
    Touch(0, TouchPhase::Moved, {156, 155});
    Touch(0, TouchPhase::Ended, {156, 155});
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});

    // Released on another button: that one did not take the press, so nothing clicks.
    Touch(0, TouchPhase::Began, {150, 150});
    // The log still holds the single click of the short move above, so equality proves that
    // neither button added one.
    Touch(0, TouchPhase::Ended, {450, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});
    // A cancelled touch never clicks.
    Touch(0, TouchPhase::Began, {150, 150});
    // The finger has not moved here, so the cancellation alone is what prevents the click.
    Touch(0, TouchPhase::Canceled, {150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});
}

TEST_F(EventRoutingTest, NonInteractableButtonsAndGroupsDoNotClick) {
    auto* l = left->GetComponent<Button>();
    l->SetInteractable(false);
    Tap({150, 150});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(l->currentState(), Selectable::State::Disabled);
    // Switched back on so that the group is the only thing that can disable the button in the next
    // step.
    l->SetInteractable(true);

    // A group anywhere above makes everything under it non-interactable...
    auto* screen = Find("screen");
    auto* group = screen->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({150, 150});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(l->IsInteractable());
    // The group's flag is a plain field, so assigning it tells the button nothing; the state is
    // compared after another frame has run.
    runtime.Iterate();
    EXPECT_EQ(l->currentState(), Selectable::State::Disabled);

    // ...and one that does not block raycasts lets touches through to nothing at all.
    group->interactable = true;
    group->blocksRaycasts = false;
    // The earlier taps left events behind; without clearing them the check for an empty log could
    // not hold.
    events.clear();
    Tap({150, 150});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(events.empty());
    // With both flags on again the same tap clicks, which shows that the group and not some
    // lasting state held it back.
    group->blocksRaycasts = true;
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});
}

TEST_F(EventRoutingTest, ButtonListenersAreAddedRemovedAndCleared) {
    auto* b = left->GetComponent<Button>();
    int extra = 0;
    // The token identifies this one listener for the later removal. The callback from the fixture
    // stays attached beside it.
    auto token = b->onClick.Add([&] { ++extra; });
    Tap({150, 150});
    EXPECT_EQ(extra, 1);
    b->onClick.Remove(token);
    Tap({150, 150});
    EXPECT_EQ(extra, 1);
    // Both taps reached the fixture's callback: removing one listener leaves the other in place.
    EXPECT_EQ(clicks.size(), 2u);
    // Clearing takes away the callback given to the builder as well, so the third tap leaves the
    // count at 2.
    b->onClick.Clear();
    Tap({150, 150});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventRoutingTest, ALongListScrollsByDragWithInertiaAndItsButtonsStillClickOnATap) {
    std::vector<UiNode> items;
    std::vector<int> tapped;
    // Each callback captures its index by value, since the loop variable is gone by the time of a
    // tap, and the result vector by reference.
    for (int i = 0; i < 50; ++i)
        items.push_back(
            UiNode("item" + std::to_string(i)).Preferred(-1, 100).Panel(vec4(1)).Button([&tapped, i] {
                tapped.push_back(i);
            }));
    // The viewport spans 700 to 1100 across and 0 to 500 up, to the right of the three panels.
    // Items are 100 high with gaps of 10, so item 0 starts out at 400 to 500 and item 3 at 70 to
    // 170.
    GameObject* list = Build(ui::ScrollList("list", std::move(items), 10, 0)
                                 .Anchor({0, 0})
                                 .Pivot({0, 0})
                                 .Pos(700, 0)
                                 .Size(400, 500));
    auto* scroll = list->GetComponent<ScrollRect>();
    auto* content = scroll->content();
    EXPECT_NEAR(content->size().y, 50 * 100 + 49 * 10, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);  // starts at the top

    Tap({900, 450});  // item 0 at the top
    EXPECT_EQ(tapped, std::vector<int>{0});

    // Drag up by 300 pixels over 6 frames, then let go.
    Touch(0, TouchPhase::Began, {900, 100});
    // The finger went down on item 3, so a click that slipped through would add 3 to the list.
    for (int i = 1; i <= 6; ++i) Touch(0, TouchPhase::Moved, {900, 100 + 50.0f * i});
    EXPECT_EQ(tapped, std::vector<int>{0}) << "the press became a drag; the item under it must not click";
    // The content follows the finger from where the press became a drag (the first move).
    EXPECT_NEAR(content->anchoredPosition().y, 250, 1);
    Touch(0, TouchPhase::Ended, {900, 400});
    // Positive y moves the content up, which brings later items into view.
    EXPECT_GT(scroll->velocity().y, 100);
    float released = content->anchoredPosition().y;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(content->anchoredPosition().y, released + 50) << "inertia carries the list on";
    for (int i = 0; i < 300; ++i) Frame();
    // The comparison is exact: the speed has to reach zero, not just become small.
    EXPECT_EQ(scroll->velocity(), vec2(0));

    // Past the top edge it springs back.
    scroll->SetNormalizedPosition({0, 1});
    Touch(0, TouchPhase::Began, {900, 400});
    // From the top of the list the finger pulls down by 200 pixels, which takes the content below
    // its resting position of 0.
    for (int i = 1; i <= 4; ++i) Touch(0, TouchPhase::Moved, {900, 400 - 50.0f * i});
    EXPECT_LT(content->anchoredPosition().y, 0);
    EXPECT_GT(content->anchoredPosition().y, -200) << "the rubber band gives less than the finger moved";
    Touch(0, TouchPhase::Ended, {900, 200});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1);
    // Items outside the viewport are clipped away from touches too.
    Tap({900, 600});
    EXPECT_EQ(tapped, std::vector<int>{0});
}

class InputFieldTest : public test::UiTestScene {
protected:
    // The field covers 100 to 700 across and 100 to 180 up, so a tap at (300, 140) lands on it.
    // The last argument, 8, is the character limit. Both callbacks capture the fixture and write
    // to its logs.
    InputFieldTest() {
        field = Build(ui::TextInput("name", "输入名字", 32, false, 8)
                          .Anchor({0, 0})
                          .Pivot({0, 0})
                          .Pos(100, 100)
                          .Size(600, 80))
                    ->GetComponent<InputField>();
        field->onValueChanged.Add([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.Add([this](const std::string& v) { ended.push_back(v); });
    }
    // The frame lets the injected text reach the field before the caller looks at it.
    void Type(const std::string& s) {
        Input::InjectText(s);
        Frame();
    }
    // Press and release get a frame each, so a second call with the same key is a new press.
    void Key(KeyCode k) {
        Input::InjectKey(k, true);
        Frame();
        Input::InjectKey(k, false);
        Frame();
    }
    // Hands the composition straight to the field, without the input queue or a frame; the effect
    // is checked right after the call.
    void Compose(const std::string& s) { field->OnTextInput({TextInputEvent::Kind::Composition, s, 0, 0}); }

    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TapsStartEditingAndTextGoesInAtTheCaretWithinTheLimit) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder()->gameObject()->activeSelf());
    Tap({300, 140});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    Type("车");
    Type("ab");
    EXPECT_EQ(field->text(), "车ab");
    EXPECT_FALSE(field->placeholder()->gameObject()->activeSelf());
    // The caret moves from the end to between a and b, so the backspace removes the a and leaves
    // the caret after the first character.
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "车b");
    Type("修\n理");  // a single-line field takes no line break
    EXPECT_EQ(field->text(), "车修理b");
    Type("0123456789");  // the limit is 8 characters, not bytes
    // Four characters were there already, so only 0123 fits; it goes in at the caret, before the
    // b. The result is 8 characters but 14 bytes in UTF-8.
    EXPECT_EQ(field->text(), "车修理0123b");
    EXPECT_EQ(field->textComponent()->text(), field->text());
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(ended, std::vector<std::string>{"车修理0123b"});
    // The first change reported is the first text typed after the tap, so the text ignored before
    // it raised none.
    EXPECT_EQ(changes.front(), "车");
}

TEST_F(InputFieldTest, ImeCompositionShowsAtTheCaretUntilCommitted) {
    Tap({300, 140});
    // The IME's candidates open by the field's text, inside the 600 x 80 box at (100, 100).
    Rect box = Input::textInputRect();
    EXPECT_GE(box.x, 100);
    EXPECT_GE(box.y, 100);
    EXPECT_LE(box.xMax(), 700);
    EXPECT_LE(box.yMax(), 180);
    EXPECT_GT(box.width, 500);
    EXPECT_GT(box.height, 40);
    Type("ab");
    Key(KeyCode::LeftArrow);
    Compose("xiu");
    EXPECT_EQ(field->text(), "ab");
    // The composition is only displayed, at the caret between a and b; the field's value stays as
    // it was.
    EXPECT_EQ(field->textComponent()->text(), "axiub");
    Key(KeyCode::Backspace);  // the IME's own editing, not the field's
    EXPECT_EQ(field->text(), "ab");
    // Committed text takes the place of the composition, so none of "xiu" remains in the value or
    // on display.
    Type("修");
    EXPECT_EQ(field->text(), "a修b");
    EXPECT_EQ(field->compositionString(), "");
    EXPECT_EQ(field->textComponent()->text(), "a修b");
    // Touching elsewhere ends editing.
    Tap({1000, 900});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"a修b"});
}

TEST_F(InputFieldTest, MultiLineFieldsTakeLineBreaks) {
    // The true argument makes the field multi-line. It sits at 400 to 700 up, clear of the
    // fixture's own field, which ends at 180.
    auto* multi =
        Build(ui::TextInput("note", "", 24, true).Anchor({0, 0}).Pivot({0, 0}).Pos(100, 400).Size(600, 300))
            ->GetComponent<InputField>();
    Tap({300, 550});
    ASSERT_TRUE(multi->isFocused());
    Type("第一行");
    // The same key that ends editing in a single-line field adds a line break here and keeps the
    // focus.
    Key(KeyCode::Return);
    Type("second");
    EXPECT_EQ(multi->text(), "第一行\nsecond");
    EXPECT_TRUE(multi->isFocused());
    EXPECT_EQ(multi->textComponent()->layout().lines.size(), 2u);
}

}  // namespace
