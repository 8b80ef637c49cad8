// The plate behind a hint over the 3D view, on real UI objects of a headless runtime.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/TextPlate.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

// Under a scaled canvas (1280 x 1024, scale 1), so that the texts are laid out as in the game.
class TextPlateTest : public eng::test::UiTestScene {
protected:
    void SetUp() override {
        root = eng::GameObject::Create<eng::RectTransform>("Root", canvas->transform());
        root->transformAs<eng::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        auto* plateGo = eng::GameObject::Create<eng::RectTransform>("Plate", root->transform());
        plate = plateGo->AddComponent<GameUI::TextPlate>();
        image = plateGo->AddComponent<eng::Image>();
        plate->plate = image;
        auto* textGo = eng::GameObject::Create<eng::RectTransform>("Text", root->transform());
        textGo->transformAs<eng::RectTransform>()->SetSizeDelta({900, 80});
        text = textGo->AddComponent<eng::Text>();
        text->fontSize = 40;
        plate->text = text;
    }
    eng::vec2 PlateSize() { return plate->gameObject()->transformAs<eng::RectTransform>()->sizeDelta(); }

    eng::GameObject* root = nullptr;
    GameUI::TextPlate* plate = nullptr;
    eng::Image* image = nullptr;
    eng::Text* text = nullptr;
};

TEST_F(TextPlateTest, ShowsOnlyBehindAShownTextAndFadesWithIt) {
    Frame();
    EXPECT_EQ(image->color.a, 0) << "no text, no plate";
    text->SetText("点击区域进行分析");
    Frame();
    EXPECT_FLOAT_EQ(image->color.a, plate->opacity);
    text->color.a = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(image->color.a, plate->opacity * 0.5f);
    text->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(image->color.a, 0) << "a hidden text leaves no empty box behind";
    // Hidden by alpha, never disabled: enabling a graphic again would draw it over the text.
    EXPECT_TRUE(image->enabled());
}

TEST_F(TextPlateTest, GrowsWithItsTextUpToItsWidestAndKeepsThePadding) {
    text->SetText("短");
    Frame();
    eng::vec2 small = PlateSize();
    EXPECT_GE(small.x, text->preferredSize(0) + 2 * plate->padding.x);
    EXPECT_GE(small.y, text->preferredSize(1) + 2 * plate->padding.y);
    text->SetText("点击返回按钮以安装最后未安装的部件");
    Frame();
    EXPECT_GT(PlateSize().x, small.x);
    plate->maxWidth = 300;
    Frame();
    EXPECT_EQ(PlateSize().x, 300);
    // The text wraps inside the plate rather than running out of its sides, and the plate grows taller
    // (the lines are counted at the new width a frame later).
    Frame();
    Frame();
    auto* textRect = text->gameObject()->transformAs<eng::RectTransform>();
    EXPECT_LE(textRect->rect().width, 300 - 2 * plate->padding.x);
    EXPECT_GT(PlateSize().y, small.y * 1.5f) << "two lines or more";
    EXPECT_GE(textRect->rect().height, text->preferredSize(1)) << "no line cut off below";
    plate->maxWidth = 2000;
    Frame();
    Frame();
    EXPECT_EQ(textRect->sizeDelta(), eng::vec2(900, 80))
        << "its own size back once the plate may be wide enough";
}

}  // namespace
