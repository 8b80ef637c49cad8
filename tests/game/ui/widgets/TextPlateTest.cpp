// The plate behind a hint over the 3D view, on real UI objects of a headless runtime.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/TextPlate.h"

namespace {

class TextPlateTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<eng::Runtime>();
        runtime->SetService<eng::Prefs>(&prefs);
        eng::Runtime::ConstructionScope scope(*runtime);
        root = eng::GameObject::Create<eng::RectTransform>("Root");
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
    void Frame() { runtime->Iterate(); }
    eng::vec2 PlateSize() { return plate->gameObject()->transformAs<eng::RectTransform>()->sizeDelta(); }

    eng::Prefs prefs{""};
    std::unique_ptr<eng::Runtime> runtime;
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
}

}  // namespace
