/*
 * Checks the volume path from the switches down to the samples. The settings and mixer managers
 * write decibels to exposed mixer parameters, the music manager fades the volume of its source,
 * and rendered sound shows whether that took effect. On the mixer, 0 dB stands for on and -80 dB
 * for muted. Fades need frames to move, while heard levels need rendered sound.
 */
#include "game/audio/common/Sound.h"
#include "tests/game/audio/AudioFixture.h"

namespace audiotest {
namespace {

using MixersAndMusicTest = AudioFixture;

TEST_F(MixersAndMusicTest, MixersFindTheUiGroupAndSwitchTheMainVolume) {
    Start();
    EXPECT_EQ(mixers->uiMixerGroup, ui);
    EXPECT_EQ(commonMixers->uiMixerGroup, ui);
    EXPECT_FALSE(mixers->mainMuted());

    struct Step {
        const char* name;
        void (*act)(Common::Audio::MixersManagerBase&);
        float expectedDb;
    };
    // The steps form one chain on the same mixer, so each starts from the volume the one before
    // left, and reordering them changes the results.
    const std::vector<Step> steps = {
        {"mute", [](auto& m) { m.MuteMain(); }, -80},
        {"swap from muted", [](auto& m) { m.SwapMainMute(); }, 0},
        {"swap from unmuted", [](auto& m) { m.SwapMainMute(); }, -80},
        {"unmute", [](auto& m) { m.UnmuteMain(); }, 0},
        {"write muted", [](auto& m) { m.SetMainMuted(true); }, -80},
        {"write unmuted", [](auto& m) { m.SetMainMuted(false); }, 0},
        {"a quieter volume", [](auto& m) { m.SetMainVolume(-12); }, -12},
        {"swap from a quieter volume", [](auto& m) { m.SwapMainMute(); }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*mixers);
        EXPECT_FLOAT_EQ(mixers->mainVolume(), step.expectedDb);
        EXPECT_FLOAT_EQ(commonMixers->mainVolume(), step.expectedDb) << "both act on the one mixer";
        // Muted means any volume other than 0 dB. That is why a swap from -12 goes to 0 and not to
        // -80.
        EXPECT_EQ(mixers->mainMuted(), step.expectedDb != 0);
    }
}

TEST_F(MixersAndMusicTest, AMutedMainVolumeSilencesUiSounds) {
    Start();
    Common::Audio::Sound s;
    s.clip = clips->GetClipFor(Gameplay::Audio::GameSound::BUTTON_CLICK);
    s.mixerGroup = mixers->uiMixerGroup;
    s.Play();
    EXPECT_GT(Rms(Render(0.2f)).left, 0.01f);
    // The click lasts 0.25 s, so 0.4 s of rendering in total ends it before the muted one is
    // measured.
    Render(0.2f);
    mixers->MuteMain();
    s.Play();
    // -80 dB is a factor of 0.0001, so a level of 0.354 falls to about 0.000035, below this limit.
    EXPECT_LT(Rms(Render(0.2f)).left, 1e-4f);
}

TEST_F(MixersAndMusicTest, MusicFadesOverRealTimeFromThePreviousTarget) {
    Start();
    eng::AudioSource* source = musicManager->source.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume, 0);
    Frames(10);
    EXPECT_FALSE(musicManager->IsPlaying()) << "silent and stopped until the first Play";

    eng::Time::SetTimeScale(0);  // a paused game still fades
    musicManager->Play();
    // The full fade takes 2.5 s, so 75 frames at 1/60 s bring it to half. The 90 frames after that
    // make 2.75 s, past its end.
    Frames(75);  // 1.25 s
    EXPECT_NEAR(source->volume, 0.234f / 2, 0.01f);
    EXPECT_TRUE(musicManager->IsPlaying());
    Frames(90);
    EXPECT_FLOAT_EQ(source->volume, 0.234f);

    musicManager->Play();  // already there: nothing changes
    Frames(1);
    EXPECT_FLOAT_EQ(source->volume, 0.234f);
    EXPECT_FLOAT_EQ(musicManager->lastTargetVolume, 0.234f);

    musicManager->Stop();
    Frames(75);
    EXPECT_NEAR(source->volume, 0.234f / 2, 0.01f);
    EXPECT_TRUE(musicManager->IsPlaying());
    // Makes 151 frames since Stop, one more than the 150 of the full fade.
    Frames(76);
    EXPECT_FLOAT_EQ(source->volume, 0);
    EXPECT_FALSE(musicManager->IsPlaying()) << "stopped once the fade reaches 0";
}

TEST_F(MixersAndMusicTest, MusicAtFullVolumeIsHeardQuietlyThroughItsGroup) {
    Start();
    musicManager->volumeChangeDuration = 0;  // at once
    musicManager->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(musicManager->source->volume, 0.234f);
    const Levels heard = Rms(Render(0.3f));
    // A 0.5 sine is 0.354 RMS; at 0.234 it is about 0.083 (split over both channels by the pan law).
    EXPECT_GT(heard.left, 0.02f);
    EXPECT_LT(heard.left, 0.1f);
}

TEST_F(MixersAndMusicTest, SwitchesAreStoredAndAppliedAtTheNextStart) {
    Start();
    EXPECT_TRUE(settings->soundOn());
    EXPECT_TRUE(settings->musicOn());
    settings->SetMusicOn(false);
    float musicDb = 0;
    ASSERT_TRUE(mixer->GetFloat("musicVolume", musicDb));
    EXPECT_FLOAT_EQ(musicDb, -80);
    EXPECT_FALSE(mixers->mainMuted());
    settings->SetSoundOn(false);
    EXPECT_TRUE(mixers->mainMuted());
    EXPECT_FALSE(sounds->soundEnabled());
    // The store keeps the muted state, the reverse of the switch: off is saved as 1.
    EXPECT_EQ(prefs.GetInt(Gameplay::Audio::AudioSettingsManager::KEY_SOUND_MUTED), 1);
    EXPECT_EQ(prefs.GetInt(Gameplay::Audio::AudioSettingsManager::KEY_MUSIC_MUTED), 1);

    // Start also makes a new mixer, so the -80 dB found below has to come from the stored switches
    // and not from the old parameters.
    Start();  // the next run reads the store
    EXPECT_FALSE(settings->soundOn());
    EXPECT_TRUE(mixers->mainMuted());
    ASSERT_TRUE(mixer->GetFloat("musicVolume", musicDb));
    EXPECT_FLOAT_EQ(musicDb, -80);

    settings->SetSoundOn(true);
    settings->SetMusicOn(true);
    EXPECT_FALSE(mixers->mainMuted());
    EXPECT_TRUE(sounds->soundEnabled());
    ASSERT_TRUE(mixer->GetFloat("musicVolume", musicDb));
    EXPECT_FLOAT_EQ(musicDb, 0);
}

}  // namespace
}  // namespace audiotest
