/*
 * Checks how two clip managers behave when clips are present, missing or registered late: one is
 * asked by game sound, the other by clip name. Both look clips up while the managers start, return
 * null for what they cannot find and report it as a warning. The tests read those warnings from
 * the lists that the fixture fills.
 */
#include "tests/game/audio/AudioFixture.h"

namespace audiotest {
namespace {

using Gameplay::Audio::GameSound;

using ClipsManagerTest = AudioFixture;

TEST_F(ClipsManagerTest, EveryGameSoundFindsItsClipByLowerCaseName) {
    Start();
    EXPECT_EQ(clips->pairs.size(), Gameplay::Audio::ALL_GAME_SOUNDS.size());
    EXPECT_EQ(clips->GetClipFor(GameSound::BUTTON_CLICK)->name(), "button_click");
    EXPECT_EQ(clips->GetClipFor(GameSound::TIRES_SQUEALING)->name(), "tires_squealing");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ClipsManagerTest, AMissingClipWarnsOnceAtLoadAndAtEachRequest) {
    Start({.missingClips = {"crash"}});
    EXPECT_EQ(Count(warnings, "Couldn't load clip crash"), 1);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(clips->GetClipFor(GameSound::CRASH), nullptr);
    // Asked twice on purpose: the request warns each time, while the failed load is not reported
    // again.
    EXPECT_EQ(clips->GetClipFor(GameSound::CRASH), nullptr);
    EXPECT_EQ(Count(warnings, "Can't find sound crash"), 2);
    EXPECT_EQ(Count(warnings, "Couldn't load clip crash"), 1);

    // The screens' sound for it is then skipped without growing the pool.
    Common::Audio::Sound s;
    s.clip = clips->GetClipFor(GameSound::CRASH);
    s.Play();
    EXPECT_EQ(sounds->soundsQueue.pooledCount(), 0u);
}

TEST_F(ClipsManagerTest, CommonClipsLoadTheWholeFolderUnderTheirOwnNames) {
    Start();
    EXPECT_EQ(commonClips->pairs.size(), 11u);  // ten game sounds and the music
    EXPECT_EQ(commonClips->GetClipFor("coin_bump")->name(), "coin_bump");
    EXPECT_EQ(commonClips->GetClipFor("nothing_here"), nullptr);
    EXPECT_EQ(Count(warnings, "Can't find sound nothing_here"), 1);

    // Loaded on demand only when the folder was not loaded at start; found clips are kept.
    eng::Resources::RegisterValue<eng::AudioClip>("Audio/late", Tone("late", 0.1f));
    EXPECT_EQ(commonClips->GetClipFor("late"), nullptr) << "the folder was read at start";
    commonClips->loadAllClipsOnInit = false;
    // Init is what reads the flag, so it runs again here; it also drops the clips found earlier.
    commonClips->Init();
    EXPECT_TRUE(commonClips->pairs.empty());
    EXPECT_EQ(commonClips->GetClipFor("late")->name(), "late");
    EXPECT_EQ(commonClips->pairs.count("late"), 1u);
}

TEST_F(ClipsManagerTest, AnEmptyAudioFolderIsReported) {
    // Built by hand, because Start would register the tones. The inner block ends the construction
    // scope, and with it the loading, before the checks.
    runtime = std::make_unique<eng::Runtime>();
    runtime->SetService<eng::Prefs>(&prefs);
    {
        eng::Runtime::ConstructionScope scope(*runtime);
        auto* root = eng::GameObject::Create("Managers");
        root->AddComponent<Common::Managers::ManagersContainer>();
        Add<Common::Audio::ClipsManager>(root);
        Add<Gameplay::Audio::ClipsManager>(root);
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Count(warnings, "No audio clips in Resources/Audio"), 1);
    // The common manager warns once for the whole folder, the game's manager for each sound by
    // name.
    EXPECT_EQ(Count(warnings, "Couldn't load clip button_click"), 1);
}

}  // namespace
}  // namespace audiotest
