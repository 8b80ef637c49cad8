/*
 * Follows a translated text from the packaged table through TranslationsManager to the label on
 * the screen. Tables are registered as in-memory resources before the manager starts or changes
 * its language, and the preference store carries the chosen language and the list of keys received
 * so far. Labels pick up changes with the next frame, so the tests advance the world before they
 * read a text. The last test leaves that setup aside and reads the real table files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/Json.h"
#include "engine/ui/Text.h"
#include "game/localization/NameTranslations.h"
#include "game/localization/TranslateText.h"
#include "game/localization/TranslationDefaults.h"
#include "game/localization/TranslationsHelper.h"
#include "game/localization/TranslationsManager.h"
#include "tests/game/model/ModelTestWorld.h"

using namespace Common::Localization;
using Common::Managers::TranslationsManager;
using eng::SystemLanguage;

namespace {
class TranslationsTest : public ::testing::Test {
protected:
    // Starts the managers on what the store and the registered tables hold at that moment, so a
    // test has to prepare both beforehand.
    TranslationsManager* Boot() {
        return world.AddManagers<Common::Managers::ConnectionInfoManager, TranslationsManager>()
            ->GetComponentInChildren<TranslationsManager>();
    }
    void Table(const std::string& name, const std::string& json) {
        eng::Resources::RegisterValue("Translations/" + name, std::make_shared<std::string>(json));
    }
    // A UI text with its translation component, as a template would author it.
    TranslateText* Label(const std::string& key, const std::string& fallback, eng::Text** text) {
        eng::Runtime::ConstructionScope scope(*world.runtime);
        auto* go = eng::GameObject::Create("label");
        *text = go->AddComponent<eng::Text>();
        return go->AddComponent<TranslateText>(key, fallback);
    }

    ModelTestWorld world;
};
}  // namespace

TEST_F(TranslationsTest, AKeyOnceReceivedWithAnEmptyTextAnswersTheFallback) {
    // The list is separated by spaces; the double space and the one at the end show that empty
    // pieces do no harm. No table is registered, so the key is known but has no text.
    world.prefs.SetString("downloaded.translations.keys", "crosspromo.header  ok ");
    TranslationsManager* t = Boot();
    EXPECT_EQ(t->GetText("crosspromo.header", "SEE OTHER GAMES"), "SEE OTHER GAMES");
    // Without a fallback a missing text is answered by an empty string.
    EXPECT_EQ(t->GetText("crosspromo.header"), "");
    EXPECT_EQ(t->GetText("never.received", "fallback"), "fallback");
    EXPECT_TRUE(t->translationsDownloaded());
}

TEST_F(TranslationsTest, ThePackagedTableOfTheLanguageOrTheDefaultTableIsLoaded) {
    Table("english", R"({"ok": "ok", "cancel": "cancel", "bad": 5})");
    Table("chinesesimplified", R"({"ok": "好的"})");
    world.prefs.SetInt("game.language", static_cast<int>(SystemLanguage::English));
    TranslationsManager* t = Boot();
    EXPECT_EQ(t->currentLanguage(), SystemLanguage::English);
    EXPECT_EQ(t->GetText("ok"), "ok");
    // A value that is not a string is skipped on loading: bad answers its fallback, and the key
    // list below holds only ok and cancel.
    EXPECT_EQ(t->GetText("bad", "-"), "-");
    EXPECT_EQ(world.prefs.GetString("downloaded.translations.keys"), "ok cancel ");

    // No Japanese table is registered, so the Chinese default table is loaded in its place.
    t->UpdateCurrentLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(t->GetText("ok"), "好的");
    EXPECT_EQ(t->GetText("cancel", "取消"), "取消") << "received before, empty now";
}

// Names are keys of their own (a part's or an area's name) that only the English table fills; the
// Chinese default table leaves them to the name itself. The keys of the English run stay in the store.
TEST_F(TranslationsTest, SwitchingTheLanguageBackAndForthNeverBlanksAName) {
    Table("english", R"({"ok": "ok", "左后弹簧": "Rear left spring", "joblist.fixarea": "Repair: {0}"})");
    Table("chinesesimplified", R"({"ok": "好的", "joblist.fixarea": "修理：{0}"})");
    world.prefs.SetInt("game.language", static_cast<int>(SystemLanguage::English));
    TranslationsManager* t = Boot();
    eng::Text* text = nullptr;
    // The name serves as key and as fallback, so a language without an entry for it shows the name
    // itself.
    TranslateText* label = Label("左后弹簧", "左后弹簧", &text);
    // Each language is visited twice, so that the second visit meets the keys already stored by
    // the other one.
    const struct {
        SystemLanguage language;
        const char* name;
        const char* fixArea;
    } runs[] = {{SystemLanguage::English, "Rear left spring", "Repair: {0}"},
                {SystemLanguage::ChineseSimplified, "左后弹簧", "修理：{0}"},
                {SystemLanguage::English, "Rear left spring", "Repair: {0}"},
                {SystemLanguage::ChineseSimplified, "左后弹簧", "修理：{0}"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(eng::SystemLanguageName(run.language));
        t->UpdateCurrentLanguage(run.language);
        label->ForceRefresh();
        world.Frames(1);
        // The same name is read by two routes, the name helper and the label, which have to agree;
        // the third check covers a key that both tables fill.
        EXPECT_EQ(NameTranslations::GetCustomNameFromTranslations("左后弹簧"), run.name);
        EXPECT_EQ(text->text(), run.name);
        EXPECT_EQ(t->GetText("joblist.fixarea", "修理：{0}"), run.fixArea);
    }
}

// The settings popup's choice: kept in the store (none: follow the device) and shown at once by every
// translated text, without any of them being told.
TEST_F(TranslationsTest, AChosenLanguageIsKeptInTheStoreAndEveryTextFollowsIt) {
    Table("english", R"({"ok": "Okay"})");
    Table("chinesesimplified", R"({"ok": "好的"})");
    TranslationsManager* t = Boot();
    eng::Text* text = nullptr;
    Label("ok", "好的", &text);
    // Nothing has been chosen yet, so the language comes from the device and the default table
    // supplies the text.
    EXPECT_FALSE(t->chosenLanguage());
    EXPECT_EQ(text->text(), "好的");
    const struct {
        std::optional<SystemLanguage> chosen;
        const char* shown;
    } choices[] = {{SystemLanguage::English, "Okay"},
                   {SystemLanguage::ChineseSimplified, "好的"},
                   {SystemLanguage::English, "Okay"},
                   {std::nullopt, "好的"}};
    for (const auto& choice : choices) {
        t->ChooseLanguage(choice.chosen);
        // There is no ForceRefresh here on purpose: one frame has to be enough for the label to
        // notice the new language.
        world.Frames(1);
        EXPECT_EQ(text->text(), choice.shown);
        EXPECT_EQ(t->chosenLanguage(), choice.chosen);
        // An empty choice removes the key from the store instead of writing a value for it, so a
        // later start follows the device again.
        if (choice.chosen)
            EXPECT_EQ(world.prefs.GetInt("game.language"), static_cast<int>(*choice.chosen));
        else
            EXPECT_FALSE(world.prefs.HasKey("game.language"));
    }
    // The last choice was the empty one, so the current language is back to that of the device.
    EXPECT_EQ(t->currentLanguage(), eng::Device::systemLanguage());
}

TEST_F(TranslationsTest, TheSwitcherSkipsUnsupportedLanguagesAndWraps) {
    TranslationsManager* t = Boot();
    struct Case {
        SystemLanguage from;
        int step;
        SystemLanguage to;
    };
    // The walk runs in enum order and passes over unsupported values in both directions, as the
    // pair Greek and Hungarian shows. Unknown takes part as the last entry: one step on from it
    // leads to Afrikaans, and one step back from Afrikaans leads to it.
    const Case cases[] = {
        {SystemLanguage::Afrikaans, +1, SystemLanguage::Basque},
        {SystemLanguage::Unknown, +1, SystemLanguage::Afrikaans},
        {SystemLanguage::Basque, -1, SystemLanguage::Afrikaans},
        {SystemLanguage::Afrikaans, -1, SystemLanguage::Unknown},
        {SystemLanguage::Greek, +1, SystemLanguage::Hungarian},
        {SystemLanguage::Hungarian, -1, SystemLanguage::Greek},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t->NeighbourLanguage(c.from, c.step), c.to) << static_cast<int>(c.from);

    t->UpdateCurrentLanguage(SystemLanguage::Afrikaans);
    // Makes one step forward with the same skipping as above and switches to the result at once.
    t->DownloadNextLanguage();
    EXPECT_EQ(t->currentLanguage(), SystemLanguage::Basque);
    EXPECT_GT(t->hideNewLanguageDisplayTime(), 1.9);
}

TEST_F(TranslationsTest, TranslateTextAppliesVisitorsInOrderThenTheTransformation) {
    Table("chinesesimplified", R"({"choosegarage.buy": "buy THIS garage for {0}$?", "empty": ""})");
    Boot();
    eng::Text* text = nullptr;
    TranslateText* label = Label("choosegarage.buy", "你想买这个车库吗 {0}$?", &text);
    EXPECT_EQ(text->text(), "buy THIS garage for {0}$?") << "refreshed when created";

    label->transformation = TranslateText::TransformationMode::FIRST_LETTER_UPPER;
    // Expects the placeholder to be present: replace throws when find has found nothing. The
    // visitors are therefore cleared further down, before a text without a placeholder is shown.
    auto price = label->AddVisitor([](const std::string& s) {
        std::string out = s;
        out.replace(out.find("{0}"), 3, "2000");
        return out;
    });
    // Added second, so it sees the text with the price already filled in.
    label->AddVisitor([](const std::string& s) { return s + " <"; });
    EXPECT_EQ(text->text(), "buy THIS garage for {0}$?") << "shown after the next frame update";
    world.Frames(1);
    // The transformation comes after both visitors and works on their joint result, which is why
    // THIS is lowered although no visitor touched it.
    EXPECT_EQ(text->text(), "Buy this garage for 2000$? <");

    // The handle removes just this visitor; the other one still appends its mark.
    label->RemoveVisitor(price);
    world.Frames(1);
    EXPECT_EQ(text->text(), "Buy this garage for {0}$? <");

    // The default text passes through the transformation too. Its first character has no case, so
    // nothing is raised and TEXT is only lowered.
    label->translationKey = "empty";
    label->defaultText = "默认 TEXT";
    label->ClearVisitors();
    world.Frames(1);
    EXPECT_EQ(text->text(), "默认 text") << "an empty translation shows the default text";
}

// Boot is not called, so the label has no manager to ask, neither when it is created nor in the
// frames after.
TEST_F(TranslationsTest, WithoutTheManagersTheDefaultTextIsShown) {
    eng::Text* text = nullptr;
    Label("ok", "好的", &text);
    EXPECT_EQ(text->text(), "好的");
    world.Frames(2);
    EXPECT_EQ(text->text(), "好的");
}

TEST_F(TranslationsTest, SeriesAndNamesFromTheTranslations) {
    Table(
        "chinesesimplified",
        R"({"jobs.goodjob.0": "一", "jobs.goodjob.1": "二", "jobs.goodjob.3": "四", "front.brake.disc": "前刹车盘"})");
    Boot();
    auto key = [](int i) { return "jobs.goodjob." + std::to_string(i); };
    // A series ends at the first index without a text. Index 2 is missing, so the entry at 3 is
    // not reached and two texts remain; the variant with indices stops at the same place.
    EXPECT_EQ(NameTranslations::GetAllTranslationsWithKey(key), (std::vector<std::string>{"一", "二"}));
    EXPECT_EQ(TranslationsHelper::GetAllTranslationsAndIndicesWithKey(key),
              (std::map<int, std::string>{{0, "一"}, {1, "二"}}));
    // A local type with nothing but a Name is enough, because the helper is a template that reads
    // only that field.
    struct Part {
        std::string Name;
    };
    // The double space collapses into one dot, so the key is front.brake.disc and the table has
    // it.
    EXPECT_EQ(NameTranslations::GetPartNameFromTranslations(Part{"Front  Brake Disc"}), "前刹车盘");
    // No entry exists for this name, so it comes back as it was given and not as its key.
    EXPECT_EQ(NameTranslations::GetCustomNameFromTranslations("Rear Disc"), "Rear Disc");
}

// Reads the shipped tables from the source tree, so a default key added in code without a text in
// both files fails here.
TEST(TranslationTablesTest, ThePackagedTablesTranslateEveryKeyTheCodeSets) {
    for (const char* table : {"chinesesimplified", "english"}) {
        std::ifstream in(std::string(REPAIRSHOP_SOURCE_DIR) + "/content/data/translations/" + table +
                         ".json");
        // Both asserts end the test early, since nothing useful can be looked up without a
        // readable file that holds a map.
        ASSERT_TRUE(in) << table;
        const eng::JsonValue tree = eng::Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_TRUE(tree.isMap()) << table;
        for (const auto& entry : TranslationDefaults::ALL) {
            EXPECT_TRUE(tree[entry.key].isString()) << table << " lacks " << entry.key;
            EXPECT_FALSE(tree[entry.key].asString().empty()) << table << " " << entry.key;
        }
    }
}
