/*
 * Drives whole widget trees through a real canvas and runtime, and checks what comes out: the
 * drawn colour and order, the animated transforms, the events raised, and what UI automation
 * reports. A test builds a node tree under the fixture's canvas, changes components directly, then
 * either refreshes the layout or runs frames before reading results. The animation tests count
 * frames as time, with six frames standing for 0.1 s, so their loop counts must change together
 * with the durations.
 */
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace eng;

namespace {

// Uses the fixture's default 1280 by 1024 screen, which the literal coordinates in the tests below
// depend on.
class WidgetsTest : public test::UiTestScene {};

TEST_F(WidgetsTest, NestedGroupAlphasMultiplyIntoTheDrawnColour) {
    Image* image = nullptr;
    GameObject* outer =
        Build(UiNode("outer").Stretch().Group(0.5f).Child(UiNode("inner").Stretch().Group(0.5f).Child(
            UiNode("img").Size(10, 10).Panel(vec4(1, 0, 0, 0.8f)).Ref(image))));
    auto& c = *canvas->GetComponent<Canvas>();
    // The colour is read without running a frame, so the layout is refreshed by hand here and
    // again after the flag changes.
    c.UpdateLayout();
    // The panel's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(image->drawnColor().a, 0.8f * 0.25f, 1e-5f);
    // Of() gives the product of the groups alone, without the 0.8 of the image's colour.
    EXPECT_NEAR(CanvasGroup::Of(image->gameObject()).alpha, 0.25f, 1e-6f);
    // A group that ignores its parents starts the product afresh.
    outer->transform()->Find("inner")->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    c.UpdateLayout();
    EXPECT_NEAR(image->drawnColor().a, 0.8f * 0.5f, 1e-5f);
    // Fully transparent: nothing is drawn at all.
    outer->GetComponent<CanvasGroup>()->alpha = 0;
    // Without this reset the inner group would still start its own product at 0.5, and the outer
    // zero would never reach the image.
    outer->transform()->Find("inner")->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = false;
    const UiMesh& mesh = c.BuildMesh();
    EXPECT_EQ(mesh.quadCount(), 0u);
}

TEST_F(WidgetsTest, LaterSiblingsDrawOnTopAndInactiveOnesNotAtAll) {
    GameObject* root = Build(UiNode("root")
                                 .Stretch()
                                 .Child(UiNode("a").Size(10, 10).Panel(vec4(1)))
                                 .Child(UiNode("b").Size(10, 10).Panel(vec4(1)))
                                 .Child(UiNode("c").Size(10, 10).Panel(vec4(1))));
    // Joins the names of the canvas's graphics in list order, first drawn first. The root has no
    // panel, so it adds nothing to the string.
    auto names = [&] {
        canvas->GetComponent<Canvas>()->UpdateLayout();
        std::string s;
        for (auto* g : canvas->GetComponent<Canvas>()->graphics()) s += g->gameObject()->GetName();
        return s;
    };
    EXPECT_EQ(names(), "abc");
    root->transform()->Find("a")->SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    root->transform()->Find("c")->gameObject()->SetActive(false);
    EXPECT_EQ(names(), "ba");
    // The point is the centre of the 1280 by 1024 screen, where the panels overlap. With c
    // inactive, b and a remain, and the later sibling wins the hit just as it wins the drawing.
    EXPECT_EQ(EventSystem::Raycast({640, 512})->gameObject()->GetName(), "a");
}

TEST_F(WidgetsTest, AnimatorBoolsAndTriggersTweenScalePositionAndAlphaOnRealTime) {
    GameObject* icon = Build(UiNode("icon").Size(100, 100).Panel(vec4(1)));
    auto* anim = icon->AddComponent<Animator>();
    // The first pose is the one for true, the second the one for false, and the last number is the
    // tween's length in seconds.
    anim->AddBool("pressed", {.scale = vec3(0.9f)}, {.scale = vec3(1)}, 0.1f);
    anim->AddBool("open", {.position = vec2(0, 200), .alpha = 1.0f}, {.position = vec2(0), .alpha = 0.0f},
                  0.25f);
    anim->AddTrigger("hold", {{0.1f, {.scale = vec3(1.2f)}}, {0.2f, {.scale = vec3(1)}}});
    runtime.time().timeScale = 0;  // a paused game: UI still animates
    anim->SetBool("pressed", true);
    EXPECT_TRUE(anim->GetBool("pressed"));
    // Three frames are about 0.05 s, half of the 0.1 s tween. The checks only ask for a value
    // strictly between the two poses, so they do not depend on the easing curve.
    for (int i = 0; i < 3; ++i) runtime.Iterate();
    float mid = icon->transform()->localScale().x;
    EXPECT_LT(mid, 1.0f);
    EXPECT_GT(mid, 0.9f);
    for (int i = 0; i < 10; ++i) runtime.Iterate();
    EXPECT_NEAR(icon->transform()->localScale().x, 0.9f, 1e-4f);
    anim->SetBool("pressed", false);
    for (int i = 0; i < 10; ++i) runtime.Iterate();
    EXPECT_NEAR(icon->transform()->localScale().x, 1.0f, 1e-4f);

    anim->SetBool("open", true);
    // Twenty frames are about 0.33 s, enough to finish the 0.25 s tween.
    for (int i = 0; i < 20; ++i) runtime.Iterate();
    auto* rt = icon->transformAs<RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition().y, 200, 1e-3f);
    // The test never adds a CanvasGroup itself, yet the animated alpha has to land on one. The
    // assert stops the test before the next line would dereference null.
    ASSERT_NE(icon->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_NEAR(icon->GetComponent<CanvasGroup>()->alpha, 1, 1e-4f);

    anim->SetTrigger("hold");
    for (int i = 0; i < 6; ++i) runtime.Iterate();  // 0.1 s
    EXPECT_NEAR(icon->transform()->localScale().x, 1.2f, 0.02f);
    EXPECT_NEAR(rt->anchoredPosition().y, 200, 1e-3f) << "a trigger moves only what its keys animate";
    // Brings the total to 18 frames, about 0.3 s, past the last key at 0.2 s, so the trigger has
    // ended by itself.
    for (int i = 0; i < 12; ++i) runtime.Iterate();
    EXPECT_NEAR(icon->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(anim->isPlaying());
    anim->SetBool("missing", true);  // logged, ignored
    EXPECT_FALSE(anim->HasParameter("missing"));
}

// Sound players on animation states hear when a state is entered and left, and keyframe events
// fire once each, in order, when the animation passes them.
TEST_F(WidgetsTest, AnimatorStatesAndKeyframeEventsReachTheirListeners) {
    GameObject* icon = Build(UiNode("icon").Size(100, 100).Panel(vec4(1)));
    auto* anim = icon->AddComponent<Animator>();
    anim->AddBool("hold", {.scale = vec3(0.9f)}, {.scale = vec3(1)}, 0.1f);
    // Each key holds a time, a pose and an event name. The middle key's name is empty, and the
    // expected lists below show that it raises no event.
    anim->AddTrigger(
        "open",
        {{0, {.alpha = 0.0f}, "whoosh"}, {0.1f, {.alpha = 1.0f}, ""}, {0.2f, {.scale = vec3(1.1f)}, "bump"}});
    std::vector<std::string> heard;
    // All three listeners append to the same list, so the checks cover the order between states
    // and events as well as their number.
    anim->onStateEnter.Add([&](const std::string& s) { heard.push_back("enter " + s); });
    anim->onStateExit.Add([&](const std::string& s) { heard.push_back("exit " + s); });
    anim->onAnimationEvent.Add([&](const std::string& e) { heard.push_back("event " + e); });

    anim->SetBool("hold", true);
    anim->SetBool("hold", true);  // no change, no second entry
    anim->SetBool("hold", false);
    // No frame has run yet: both notices come from inside SetBool, and the exit does not wait for
    // the 0.1 s tween back.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter hold", "exit hold"}));

    heard.clear();
    anim->SetTrigger("open");
    // The key at time 0 fires within SetTrigger itself, after the state is entered.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter open", "event whoosh"}));
    for (int i = 0; i < 9; ++i) runtime.Iterate();  // 0.15 s
    // At 0.15 s the unnamed key at 0.1 s has passed and the one at 0.2 s has not, so nothing new
    // is heard.
    EXPECT_EQ(heard.size(), 2u);
    for (int i = 0; i < 9; ++i) runtime.Iterate();  // past the last key
    EXPECT_EQ(heard, (std::vector<std::string>{"enter open", "event whoosh", "event bump", "exit open"}));
    EXPECT_FALSE(anim->isPlaying());

    // A trigger reset before it ends leaves its state without firing the rest of its events.
    heard.clear();
    anim->SetTrigger("open");
    anim->ResetTrigger("open");
    // Runs well past 0.2 s to show that the "bump" key does not fire late. The "whoosh" was
    // already raised before the reset.
    for (int i = 0; i < 20; ++i) runtime.Iterate();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter open", "event whoosh", "exit open"}));
}

TEST_F(WidgetsTest, AutomationListsActiveElementsWithTextRectanglesAndInteractability) {
    Build(
        UiNode("popup")
            .Stretch()
            .Child(UiNode("message").Anchor({0.5f, 0.5f}).Size(600, 100).Label("你想买这个车库吗 200$?", 32))
            .Child(UiNode("rightButton")
                       .Anchor({0.5f, 0})
                       .Pivot({0.5f, 0})
                       .Pos(0, 100)
                       .Size(300, 120)
                       .Panel(vec4(1))
                       .Button()
                       .Child(UiNode("label").Stretch().Label("购买", 40)))
            .Child(UiNode("leftButton")
                       .Anchor({0, 0})
                       .Pivot({0, 0})
                       .Size(300, 120)
                       .Panel(vec4(1))
                       .Button()
                       .With([](GameObject& go) { go.GetComponent<Button>()->SetInteractable(false); }))
            .Child(UiNode("hidden").Active(false).Label("看不见", 20)));
    auto elements = UiAutomation::Elements();
    // Returns a copy of the first element with that name. A missing name is recorded as a failure
    // and yields an empty element, so the remaining checks still run.
    auto find = [&](const std::string& name) {
        for (auto& e : elements)
            if (e.name == name) return e;
        ADD_FAILURE() << name;
        return UiAutomation::Element{};
    };
    auto msg = find("message");
    EXPECT_EQ(msg.path, "Canvas/popup/message");
    EXPECT_EQ(msg.text, "你想买这个车库吗 200$?");
    EXPECT_FALSE(msg.interactable);
    auto buy = find("rightButton");
    EXPECT_TRUE(buy.interactable);
    // Anchored and pivoted at the bottom middle, the 300 wide button starts at 1280 / 2 - 300 / 2
    // = 490.
    EXPECT_NEAR(buy.rect.x, 490, 0.01f);
    EXPECT_NEAR(buy.rect.y, 100, 0.01f);
    EXPECT_TRUE(find("label").interactable) << "a tap on the label reaches the button";
    EXPECT_FALSE(find("leftButton").interactable);
    for (auto& e : elements) EXPECT_NE(e.name, "hidden");
    auto byText = UiAutomation::FindByText("购买", 0);
    ASSERT_TRUE(byText);
    EXPECT_EQ(byText->path, "Canvas/popup/rightButton/label");
    // The number is a zero-based index among the matches. Only one element has this name, so
    // asking for index 1 finds nothing.
    EXPECT_FALSE(UiAutomation::FindByName("rightButton", 1));
}

// What the automation reads as a text that does not fit, each on a small screen of its own: the reason
// names the fault, and texts that only look close to one (a list row scrolled under its list's edge, a
// label on a picture it lies wholly inside) are not faults.
TEST_F(WidgetsTest, AutomationSaysWhyATextDoesNotFitWhereItIsDrawn) {
    const vec4 white(1);
    struct Case {
        const char* what;
        UiNode screen;
        const char* misfit;  // the start of the reason; empty when the text fits
    };
    // Sizes and anchors are chosen so that each screen shows one condition. For example, the
    // "Back" box has its left edge on the screen's right edge, and the icon covers 120 to 170 of a
    // row whose text box covers 0 to 200. Every screen holds exactly one label, which the loop
    // below relies on.
    Case cases[] = {
        {"a text with room", UiNode("box").Anchor({0.5f, 0.5f}).Size(400, 80).Label("Take a job", 40), ""},
        {"lines left out below the box",
         UiNode("box").Anchor({0.5f, 0.5f}).Size(200, 50).Label("Buy the previous tool first", 40),
         "shows 1 of"},
        {"a word wider than its box",
         UiNode("box").Anchor({0.5f, 0.5f}).Size(60, 200).Label("Accelerator", 40), "a word is cut"},
        {"running out of its button",
         UiNode("button")
             .Anchor({0.5f, 0.5f})
             .Size(100, 60)
             .Panel(white)
             .Child(UiNode("Text").Anchor({0.5f, 0.5f}).Size(300, 60).Label("Change garage", 30)),
         "runs out of button"},
        {"running off the screen",
         UiNode("box").Anchor({1, 0.5f}).Pivot({0, 0.5f}).Size(300, 60).Label("Back", 40),
         "runs off the screen"},
        {"running into a picture beside it",
         UiNode("row")
             .Anchor({0.5f, 0.5f})
             .Size(400, 60)
             .Child(UiNode("difficulty")
                        .Anchor({0, 0.5f})
                        .Pivot({0, 0.5f})
                        .Size(200, 60)
                        .Label("Difficulty", 40, vec4(0, 0, 0, 1), TextAnchor::MiddleLeft))
             .Child(UiNode("icon").Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos(120, 0).Size(50, 50).Panel(white)),
         "runs into icon"},
        {"a label on a picture wholly under it",
         UiNode("row")
             .Anchor({0.5f, 0.5f})
             .Size(400, 100)
             .Child(UiNode("picture").Stretch().Panel(white))
             .Child(UiNode("badge").Anchor({0.5f, 0.5f}).Size(200, 60).Label("In use", 30)),
         ""},
        {"a row scrolled past the list's edge",
         ui::ScrollList("list",
                        {UiNode("row").Preferred(300, 80).Child(UiNode("box").Stretch().Label("Bonnet", 40))})
             .Anchor({0.5f, 0.5f})
             .Size(400, 100)
             .Then([](GameObject& go) {
                 // Moves the content by 60 of the row's 80 units, so the label is partly clipped
                 // by the list. The chain dereferences each result, so it needs the scroll list to
                 // keep the child names Viewport and Content.
                 go.transform()
                     ->Find("Viewport")
                     ->Find("Content")
                     ->gameObject()
                     ->transformAs<RectTransform>()
                     ->SetAnchoredPosition({0, 60});
             }),
         ""},
    };
    for (auto& c : cases) {
        // The node is moved out of the case, so each case can be built only once; its two strings
        // stay usable for the checks.
        GameObject* screen = Build(UiNode("screen").Stretch().Child(std::move(c.screen)));
        // A placeholder that matches no expectation: if no element with text is listed, it stays
        // "-" and both branches below fail instead of passing unnoticed.
        std::string misfit = "-";
        for (const auto& e : UiAutomation::Elements())
            if (e.text && !e.text->empty()) misfit = e.misfit;
        // The empty case needs an exact comparison, because a prefix search for an empty string
        // succeeds at position 0 on any reason.
        if (std::string(c.misfit).empty())
            EXPECT_EQ(misfit, "") << c.what;
        else
            EXPECT_EQ(misfit.rfind(c.misfit, 0), 0u) << c.what << ": " << misfit;
        // Removed at once, so that the next case's element list does not still contain this
        // screen's text.
        Object::DestroyImmediate(screen);
    }
}

}  // namespace
