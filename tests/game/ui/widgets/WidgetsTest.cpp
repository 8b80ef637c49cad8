// The UI widgets on real objects of a headless runtime with the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/core/ManagersContainer.h"
#include "game/ui/ColorManager.h"
#include "game/ui/widgets/AnimatedTextCounter.h"
#include "game/ui/widgets/ColorController.h"
#include "game/ui/widgets/CommonButtonController.h"
#include "game/ui/widgets/SimpleRepeatArea.h"
#include "game/ui/widgets/SimpleRepeatButton.h"
#include "tests/game/audio/AudioFixture.h"

using Common::Managers::ColorManager;
using Category = ColorManager::ColorCategory;
using Gameplay::Audio::GameSound;

namespace {

// On the audio tests' managers tree, so that the widgets' sounds really play.
class WidgetsTest : public audiotest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Start();
        Frames(1);  // the container binds its managers
    }
    // Asks by clip, so it holds as long as some source is playing the clip assigned to the sound.
    bool Playing(GameSound sound) const { return sounds->IsPlayingClip(clips->GetClipFor(sound)); }
    std::size_t PlayingCount() const { return sounds->soundsQueue.playingCount(); }

    // A UI object with an image (or text) and the widget, its hooks run as a template's would.
    template <class W>
    W* Make(bool withText = false, std::function<void(eng::GameObject&)> author = {},
            std::function<void(W&)> configure = {}) {
        // While the scope is open the widget's start-up hooks are held back, so configure can
        // still set fields that those hooks read. They run when the scope closes on return, before
        // the caller gets the widget.
        eng::Runtime::ConstructionScope scope(*runtime);
        auto* go = eng::GameObject::Create<eng::RectTransform>("Widget");
        if (withText)
            go->AddComponent<eng::Text>();
        else
            go->AddComponent<eng::Image>();
        // Runs before the widget is added, so a colour set here or a Button added here is already
        // in place when the widget starts. configure has to come later because it needs the widget
        // itself.
        if (author) author(*go);
        W* widget = go->AddComponent<W>();
        if (configure) configure(*widget);
        return widget;
    }
    static eng::PointerEventData Finger(int id) {
        eng::PointerEventData e;
        e.pointerId = id;
        return e;
    }
};

TEST_F(WidgetsTest, RepeatButtonStaysPressedWhileAnyOfItsFingersIsDown) {
    auto* button = Make<GameUI::SimpleRepeatButton>();
    // Each finger is reported separately, in order, even when pressed does not change: the second
    // press and the first release leave it true.
    std::vector<std::string> calls;
    button->onFingerDown = [&](int f) { calls.push_back("down " + std::to_string(f)); };
    button->onFingerUp = [&](int f) { calls.push_back("up " + std::to_string(f)); };
    auto first = Finger(3), second = Finger(7);
    button->OnPointerDown(first);
    button->OnPointerDown(second);
    EXPECT_EQ(button->fingerIds, (std::vector<int>{3, 7}));
    button->OnPointerUp(first);
    EXPECT_TRUE(button->pressed) << "the second finger still holds it";
    EXPECT_EQ(button->fingerIds, (std::vector<int>{7}));
    button->OnPointerUp(second);
    EXPECT_FALSE(button->pressed);
    EXPECT_TRUE(button->fingerIds.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"down 3", "down 7", "up 3", "up 7"}));
}

TEST_F(WidgetsTest, DisablingAPressedButtonForgetsThePressWithoutReportingARelease) {
    auto* button = Make<GameUI::SimpleRepeatButton>();
    int ups = 0;
    button->onFingerUp = [&](int) { ++ups; };
    auto finger = Finger(1);
    button->OnPointerDown(finger);
    button->gameObject()->SetActive(false);  // its screen is frozen
    EXPECT_FALSE(button->pressed);
    EXPECT_TRUE(button->fingerIds.empty());
    // The target colour has to be reset along with the press, or the button would still be heading
    // for its pressed colour when its screen comes back.
    EXPECT_EQ(button->targetColor(), button->baseColor);
    EXPECT_EQ(ups, 0);
}

TEST_F(WidgetsTest, RepeatButtonFadesToThePressedColourAndSnapsBackOnRelease) {
    auto* button = Make<GameUI::SimpleRepeatButton>();
    button->fadeDuration = 0.2f;
    auto* image = button->GetComponent<eng::Image>();
    auto finger = Finger(0);
    button->OnPointerDown(finger);
    // Fading red from 1 to 0.5 over 0.2 s gives 0.75 after 0.1 s. One frame moves it by about
    // 0.04, so the tolerance allows for being a frame early or late.
    Frames(6);  // 0.1 s of 0.2
    EXPECT_NEAR(image->color.r, 0.75f, 0.06f) << "half way from white to grey";
    // 18 frames make 0.3 s, well past the fade's end, so the colour must match exactly.
    Frames(12);
    EXPECT_EQ(image->color, button->pressedColor);
    button->OnPointerUp(finger);
    Frames(1);
    EXPECT_EQ(image->color, button->baseColor)
        << "the fade starts from the base colour, so release is at once";
}

TEST_F(WidgetsTest, RepeatAreaIsPressedWhileAFingerIsOverIt) {
    auto* area = Make<GameUI::SimpleRepeatArea>();
    // -1 stands for no finger, since 0 is a valid pointer id.
    EXPECT_EQ(area->fingerId, -1);
    auto finger = Finger(2);
    // Entering is enough to press the area; no pointer-down is sent.
    area->OnPointerEnter(finger);
    Frames(1);
    EXPECT_TRUE(area->pressed);
    EXPECT_EQ(area->fingerId, 2);
    area->OnPointerExit(finger);
    Frames(1);
    EXPECT_FALSE(area->pressed);
}

// Counting from 0 to 1000 halves the gap at each bump, one bump per 0.15 s at most, a coin sound each.
TEST_F(WidgetsTest, CounterCountsUpInHalvingBumpsAtMostEvery150Milliseconds) {
    auto* counter = Make<GameUI::AnimatedTextCounter>(true);
    auto* text = counter->GetComponent<eng::Text>();
    EXPECT_EQ(text->text(), "0");
    std::vector<std::string> shown;
    std::vector<double> when;
    // The first bump happens inside the call, so the text already reads 500 before a frame has run
    // and is recorded as the first entry.
    counter->AnimateTo(1000, false);
    shown.push_back(text->text());
    when.push_back(eng::Time::realtimeSinceStartupAsDouble());
    // The ten remaining bumps need at least 1.5 s, about 90 frames. The limit of 200 only ends the
    // loop if the count gets stuck.
    for (int i = 0; i < 200 && counter->current() != 1000; ++i) {
        Frames(1);
        if (text->text() != shown.back()) {
            EXPECT_TRUE(Playing(GameSound::COIN_BUMP)) << "a coin sound with the bump to " << text->text();
            shown.push_back(text->text());
            when.push_back(eng::Time::realtimeSinceStartupAsDouble());
        }
    }
    // Half of the gap is added with its fraction dropped: at 875 the gap is 125, so 62 is added
    // and 937 shown. At 999 the gap of 1 would halve to 0, so the last step has to add at least 1
    // to arrive.
    EXPECT_EQ(shown, (std::vector<std::string>{"500", "750", "875", "937", "968", "984", "992", "996", "998",
                                               "999", "1000"}));
    // The small allowance covers rounding in the difference of two doubles, not an early bump.
    for (std::size_t i = 1; i < when.size(); ++i) EXPECT_GE(when[i] - when[i - 1], 0.15 - 1e-9);
    Frames(1);
    EXPECT_FLOAT_EQ(counter->transform()->localScale().x, 1.0f) << "the pop ends with the count";
}

TEST_F(WidgetsTest, CounterJumpsForDecreasesAndImmediateTargetsWithoutSound) {
    auto* counter = Make<GameUI::AnimatedTextCounter>(true);
    auto* text = counter->GetComponent<eng::Text>();
    counter->AnimateTo(300, true);
    EXPECT_EQ(text->text(), "300");
    // Animation is allowed here, yet the target lies below the current 300, so the counter jumps
    // as it did for the immediate target.
    counter->AnimateTo(120, false);
    EXPECT_EQ(text->text(), "120") << "a decrease is never animated";
    EXPECT_EQ(PlayingCount(), 0u);
}

TEST_F(WidgetsTest, PressEffectScalesOnlyInteractableButtons) {
    struct Case {
        bool interactable, down;
        float scale;
        std::size_t clicks;
    };
    for (Case c : {Case{true, false, 1.1f, 1}, Case{true, true, 0.9f, 1}, Case{false, false, 1.0f, 0}}) {
        // No frame runs between the cases, so clicks from earlier ones may still be playing; only
        // the difference belongs to this press.
        const std::size_t before = PlayingCount();
        auto* effect = Make<GameUI::CommonButtonController>(false, [&](eng::GameObject& go) {
            go.AddComponent<eng::Button>()->SetInteractable(c.interactable);
        });
        // Set after the widget's hooks have run, so the direction must be read at the press and
        // not cached at start-up.
        effect->scaleDownInsteadOfUp = c.down;
        auto finger = Finger(0);
        effect->OnPointerDown(finger);
        EXPECT_NEAR(effect->transform()->localScale().x, c.scale, 1e-5f);
        EXPECT_EQ(PlayingCount() - before, c.clicks);
        effect->OnPointerUp(finger);
        EXPECT_FLOAT_EQ(effect->transform()->localScale().x, 1.0f);
    }
}

// Starts from AudioFixture::SetUp, skipping the Start call of WidgetsTest, and then replaces the
// runtime with one whose tree holds only the colour manager. Make builds its widgets in that
// runtime.
class ColorWidgetsTest : public WidgetsTest {
protected:
    void SetUp() override {
        // A tree of its own, with the colour scheme and no sounds.
        AudioFixture::SetUp();
        runtime = std::make_unique<eng::Runtime>();
        runtime->SetService<eng::Prefs>(&prefs);
        // Stays open to the end of SetUp, so the managers' hooks run only after the colour entry
        // has been erased.
        eng::Runtime::ConstructionScope scope(*runtime);
        auto* root = eng::GameObject::Create("Managers");
        root->AddComponent<Common::Managers::ManagersContainer>();
        // The tree owns the manager; this pointer only borrows it. The entry below is erased by
        // position, so reordering the default colours would make the test drop a different
        // category.
        colors = eng::GameObject::Create("ColorManager", root->transform())->AddComponent<ColorManager>();
        // Without a FONT_COLOR_RED entry, as a re-skin that dropped it would be.
        colors->colors.erase(colors->colors.begin() + 6);
    }
    ColorManager* colors = nullptr;
};

TEST_F(ColorWidgetsTest, ColourControllerTakesTheCategoryKeepingItsAlphaAndMissingCategoriesAreBlack) {
    auto* panel = Make<GameUI::ColorController>(
        false,
        [](eng::GameObject& go) {
            go.GetComponent<eng::Image>()->color = {1, 1, 1, 0.5f};
        },
        [](GameUI::ColorController& c) { c.category = Category::SECONDARY_COLOR; });
    // Red, green and blue come from the scheme, while the 0.5 alpha authored on the image is kept.
    EXPECT_EQ(panel->GetComponent<eng::Image>()->color, (eng::vec4{0.761f, 0.635f, 0.537f, 0.5f}));
    auto* label = Make<Common::GameUI::ColorController>(
        true,
        [](eng::GameObject& go) {
            go.GetComponent<eng::Text>()->color = {1, 1, 1, 0.25f};
        },
        [](GameUI::ColorController& c) { c.category = Category::FONT_COLOR_RED; });
    // A category without an entry falls back to black, and even then the authored alpha of 0.25
    // stays.
    EXPECT_EQ(label->GetComponent<eng::Text>()->color, (eng::vec4{0, 0, 0, 0.25f}));
}

TEST_F(ColorWidgetsTest, CommonRepeatButtonCanTakeItsColoursFromTheScheme) {
    auto* tinted =
        Make<Common::GameUI::SimpleRepeatButton>(false, {}, [](Common::GameUI::SimpleRepeatButton& b) {
            b.useColorManager = true;
            b.colorCategory = Category::HIGHLIGHT_COLOR;
            b.tintColor = {0.5f, 0.5f, 0.5f, 1};
        });
    EXPECT_EQ(tinted->baseColor, (eng::vec4{0.82f, 0.855f, 0.506f, 1}));
    // The pressed colour is the scheme's colour times the tint, component by component: 0.855 x
    // 0.5 = 0.4275. Halving a float is exact, so plain equality works.
    EXPECT_EQ(tinted->pressedColor, (eng::vec4{0.41f, 0.4275f, 0.253f, 1}));
    // The image has its colour from start-up, before any press or frame.
    EXPECT_EQ(tinted->GetComponent<eng::Image>()->color, tinted->baseColor);
    auto* plain = Make<Common::GameUI::SimpleRepeatButton>();
    EXPECT_EQ(plain->baseColor, (eng::vec4{1, 1, 1, 1}))
        << "without the scheme it keeps its authored colours";
}

}  // namespace
