// Every UI template of the game built on its own, in English and in Chinese, at 1280x720 and 1920x1080:
// the texts its labels show before any screen fills them in. The language walk of tests/e2e reads the
// screens a player reaches; this reads the layouts themselves, those that play never opens (the rating
// and support screens) included. English shows no Chinese, neither language shows a key, and every
// text fits its box, its panel and the screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiNode.h"
#include "game/automation/GameCommands.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TestWorld.h"

namespace {

struct Case {
    bool english;
    int width, height;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << (c.english ? "English" : "Chinese") << " at " << c.width << "x" << c.height;
}

bool HasChinese(const std::string& text) {
    for (char32_t c : eng::TextLayout::DecodeUtf8(text))
        if (eng::TextLayout::IsCjk(c) || (c >= 0x3000 && c <= 0x303F)) return true;
    return false;
}

class TemplateTexts : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override {
        testsupport::TestWorld::ResetGameStatics();
        game.reset();
    }
    std::unique_ptr<testsupport::HeadlessEngine> game;
};

TEST_P(TemplateTexts, EveryLayoutShowsItsLanguageInTextsThatFit) {
    const Case& c = GetParam();
    eng::EngineConfig cfg;
    cfg.screenWidth = c.width;
    cfg.screenHeight = c.height;
    game = std::make_unique<testsupport::HeadlessEngine>(cfg);
    ASSERT_TRUE(game->started);
    // The tests run on a system without a language of the game's, which shows the Chinese texts.
    if (c.english) {
        ASSERT_TRUE(game->Run("prefs set-int game.language 10").value("ok", false));
    }
    content::RegisterAll();
    game::GameCommands::Register();
    eng::SceneManager::LoadScene(content::FirstScene());
    ASSERT_EQ(game->Run("wait 16").value("ok", false), true);
    const nlohmann::json state = game->Run("state");
    ASSERT_EQ(state["current"], "TitleState") << state.dump();

    const std::vector<std::string> paths = eng::Resources::PathsOf<eng::Template>("UI/");
    ASSERT_GT(paths.size(), 20u) << "the layouts are registered";
    static const std::regex key(R"(^[a-z0-9_]+(\.[a-z0-9_]+)+$)");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        eng::GameObject* canvas = eng::ui::CreateCanvas("LayoutCanvas");
        canvas->GetComponent<eng::Canvas>()->sortingOrder = 500;
        eng::GameObject* root = eng::Resources::Load<eng::Template>(path)->Instantiate(canvas->transform());
        ASSERT_NE(root, nullptr);
        game->Run("frames 2");
        const nlohmann::json answer = game->Run("ui");
        int texts = 0;
        for (const auto& e : answer["elements"]) {
            const std::string at = e.value("path", "");
            if (at.rfind("LayoutCanvas/", 0) != 0 || !e["text"].is_string()) continue;
            const std::string text = e["text"].get<std::string>();
            if (text.empty()) continue;
            ++texts;
            if (c.english && at.find("/languageChineseButton/") == std::string::npos) {
                EXPECT_FALSE(HasChinese(text)) << at << " shows Chinese in English: " << text;
            }
            EXPECT_FALSE(std::regex_match(text, key)) << at << " shows a key: " << text;
            // A layout holds the alternatives its screen shows one at a time (a buy button and what
            // locks it, both pages of a tutorial), so texts may overlap here: the walk checks that.
            const std::string misfit = e.value("misfit", "");
            if (misfit.rfind("runs into ", 0) == 0) continue;
            EXPECT_TRUE(e.value("fits", false)) << at << " \"" << text << "\" " << misfit;
        }
        eng::Object::DestroyImmediate(canvas);
        game->Run("frames 1");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TemplateTexts,
                         ::testing::Values(Case{true, 1280, 720}, Case{true, 1920, 1080},
                                           Case{false, 1280, 720}, Case{false, 1920, 1080}),
                         [](const auto& info) {
                             return std::string(info.param.english ? "English" : "Chinese") + "_" +
                                    std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
