/*
 * Follows a sound from its Sound record to the rendered output. Playing a record works out volume
 * and pan, from a position when asked, then takes a source from the pool and starts it; finished
 * sources are used again. The tests check these stages through pool counts, the values in the
 * record and its source, and measured levels. Time is moved by hand: Render advances the audio
 * until clips end, and Frames then runs the game loop that collects the finished sources, so the
 * two must come in that order.
 */
#include <algorithm>

#include "game/audio/common/Sound.h"
#include "tests/game/audio/AudioFixture.h"

namespace audiotest {
namespace {

using Common::Audio::MainCameraView;
using Common::Audio::Sound;

class SoundsManagerTest : public AudioFixture {
protected:
    Sound ClickSound() {
        Sound s;
        s.clip = clips->GetClipFor(Gameplay::Audio::GameSound::BUTTON_CLICK);
        s.panStereo = 0;
        return s;
    }
    // Needs at least one playing source, as back() is taken without a check for an empty list.
    eng::AudioSource* LastStarted() const { return sounds->soundsQueue.playingSources.back().Get(); }
};

TEST_F(SoundsManagerTest, OverlappingSoundsTakeTheirOwnSourcesAndFinishedOnesAreReused) {
    Start();
    Sound click = ClickSound();
    click.Play();
    eng::AudioSource* first = LastStarted();
    // No audio was rendered since the first Play, so that clip is still running and the second
    // needs a source of its own.
    click.Play();
    eng::AudioSource* second = LastStarted();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(sounds->IsPlayingClip(click.clip));

    Render(0.4f);  // both clips (0.25 s) end
    Frames(3);     // the physics steps return them
    EXPECT_EQ(sounds->soundsQueue.playingCount(), 0u);
    EXPECT_EQ(sounds->soundsQueue.unusedCount(), 2u);
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(sounds->IsPlayingClip(click.clip));

    click.Play();
    eng::AudioSource* third = LastStarted();
    // Which of the two comes back is left open; what counts is that no third one appears, neither
    // in the pool nor as a component on the manager.
    EXPECT_TRUE(third == first || third == second);
    EXPECT_EQ(sounds->soundsQueue.pooledCount(), 2u);
    EXPECT_EQ(sounds->gameObject()->GetComponents<eng::AudioSource>().size(), 2u);
}

TEST_F(SoundsManagerTest, APausedGameReusesFinishedSourcesInsteadOfGrowingThePool) {
    Start();
    eng::Time::SetTimeScale(0);  // no physics steps from here on
    Sound click = ClickSound();
    // The steps that normally return sources do not run, so a finished one has to be found again
    // when the next Play asks for a source. Without that the pool would hold 5 after the loop.
    for (int i = 0; i < 5; ++i) {
        click.Play();
        Render(0.4f);
        Frames(1);
    }
    EXPECT_EQ(sounds->soundsQueue.pooledCount(), 1u);
    // The scale is set through a static call, so it is put back to normal before the test ends.
    eng::Time::SetTimeScale(1);
}

TEST_F(SoundsManagerTest, ARecordWithoutClipIsIgnored) {
    Start();
    Sound silent;
    silent.Play();
    EXPECT_EQ(sounds->soundsQueue.pooledCount(), 0u);
}

TEST_F(SoundsManagerTest, PositionGivesVolumeByDistanceAndPanByScreenX) {
    Start();
    // A camera at the origin whose screen, 1000 pixels wide, spans x = -100..100 of the world.
    MainCameraView::SetProvider([] {
        // Built in place: a copy into the optional trips a false uninitialized warning at -O2.
        std::optional<MainCameraView> view(std::in_place);
        view->position = eng::vec3(0);
        view->screenWidth = 1000;
        // Screen x is (x + 100) * 5, so world x of -100, 0 and 100 gives 0, 500 and 1000, the last
        // being the full width.
        view->worldToScreenPoint = [](const eng::vec3& p) { return eng::vec3((p.x + 100) * 5, 360, p.z); };
        return view;
    });
    struct Case {
        const char* name;
        eng::vec3 at;
        float expectedVolume, expectedPan;
    };
    // Volume falls in a straight line from 1 at the camera to 0 at 150 units and stays 0 beyond.
    // The screen edges are 100 units away, which gives 50 / 150, about 0.33. Pan goes no further
    // than half to a side: x = 1000 of 1000 gives 0.5 and x = 0 gives -0.5.
    const std::vector<Case> cases = {
        {"at the camera, centre", {0, 0, 0}, 1.0f, 0.0f},
        {"75 of 150 units ahead", {0, 0, 75}, 0.5f, 0.0f},
        {"at max distance", {0, 0, 150}, 0.0f, 0.0f},
        {"beyond max distance", {0, 0, 400}, 0.0f, 0.0f},
        {"right edge", {100, 0, 0}, (150.0f - 100.0f) / 150.0f, 0.5f},
        {"left edge", {-100, 0, 0}, (150.0f - 100.0f) / 150.0f, -0.5f},
    };
    auto* emitter = eng::GameObject::Create("emitter");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emitter->transform()->SetPosition(c.at);
        // A new record is made for each case because Play writes the computed volume and pan into
        // it.
        Sound s = ClickSound();
        s.volumeFrom = Sound::EVolumeFrom::POSITION;
        s.panStereoFrom = Sound::EPanStereoFrom::POSITION;
        s.Play(emitter->transform());
        EXPECT_NEAR(s.volume, c.expectedVolume, 1e-5f) << "written into the record";
        EXPECT_NEAR(s.panStereo, c.expectedPan, 1e-5f);
        EXPECT_NEAR(LastStarted()->volume, c.expectedVolume, 1e-5f) << "and applied to the source";
        EXPECT_NEAR(LastStarted()->panStereo, c.expectedPan, 1e-5f);
    }
    EXPECT_TRUE(warnings.empty());

    // Heard for real: the right edge is louder on the right.
    Render(0.4f);
    // The 0.4 s just rendered outlast the clips from the table and these frames hand their sources
    // back, so the next sound is measured alone.
    Frames(2);
    emitter->transform()->SetPosition({100, 0, 0});
    Sound s = ClickSound();
    // Only the pan follows the position here; the volume keeps its authored value, so distance
    // does not weaken the levels being compared.
    s.panStereoFrom = Sound::EPanStereoFrom::POSITION;
    s.Play(emitter->transform());
    const Levels heard = Rms(Render(0.2f));
    EXPECT_GT(heard.right, heard.left * 1.5f);
    EXPECT_GT(heard.left, 0.01f) << "half right, not fully one-sided";
}

TEST_F(SoundsManagerTest, WithoutMainCameraTheAuthoredValuesStayAndAWarningIsLogged) {
    Start();
    auto* emitter = eng::GameObject::Create("emitter");
    Sound s = ClickSound();
    s.volume = 0.8f;
    s.panStereo = 0.3f;
    s.volumeFrom = Sound::EVolumeFrom::POSITION;
    s.panStereoFrom = Sound::EPanStereoFrom::POSITION;
    s.Play(emitter->transform());
    EXPECT_FLOAT_EQ(s.volume, 0.8f);
    EXPECT_FLOAT_EQ(s.panStereo, 0.3f);
    // Volume and pan each miss the camera on their own, so a single Play logs one warning of each
    // kind.
    EXPECT_EQ(Count(warnings, "There's no main camera - we can't calculate volume from worldPosition"), 1);
    EXPECT_EQ(Count(warnings, "There's no main camera - we can't calculate pan stereo from worldPosition"),
              1);
    EXPECT_TRUE(LastStarted()->isPlaying()) << "the sound still plays";
}

TEST_F(SoundsManagerTest, DistanceRangeOfZeroGivesNoNaN) {
    // A range or screen width of zero would otherwise be a divisor. Distance 0 then gives full
    // volume, distance 10 gives silence, and the pan stays in the centre.
    EXPECT_FLOAT_EQ(Sound::VolumeFromDistance(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(Sound::VolumeFromDistance(10, 0), 0.0f);
    EXPECT_FLOAT_EQ(Sound::PanFromScreenX(100, 0), 0.0f);
}

TEST_F(SoundsManagerTest, RandomPitchSpreadsEvenlyAroundThePitch) {
    Start();
    Sound s = ClickSound();
    // The value is the full width of the spread, half of it on each side: around a pitch of 1 it
    // gives 0.9 to 1.1.
    s.randomizePitch = 0.2f;
    float low = 2, high = 0;
    // The limits 0.92 and 1.08 each cut off a tenth of the range. With an even spread, 400 draws
    // miss one of those tenths with a chance of 0.9 to the power 400, about 5e-19, so the test
    // does not fail by bad luck.
    for (int i = 0; i < 400; ++i) {
        const float p = Common::Audio::SoundsManager::PitchFor(s);
        ASSERT_GE(p, 0.9f - 1e-6f);
        ASSERT_LE(p, 1.1f + 1e-6f);
        low = std::min(low, p);
        high = std::max(high, p);
    }
    EXPECT_LT(low, 0.92f);
    EXPECT_GT(high, 1.08f);
    s.Play();
    EXPECT_GE(LastStarted()->pitch, 0.9f - 1e-6f);
    EXPECT_LE(LastStarted()->pitch, 1.1f + 1e-6f);

    s.randomizePitch = 0;
    s.pitch = 1.3f;
    EXPECT_FLOAT_EQ(Common::Audio::SoundsManager::PitchFor(s), 1.3f);
}

TEST_F(SoundsManagerTest, ListenerSwitchAndMasterPitchReachTheOutput) {
    Start();
    EXPECT_TRUE(sounds->soundEnabled());
    sounds->SetSoundEnabled(false);
    EXPECT_FALSE(sounds->soundEnabled());
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0);
    Sound s = ClickSound();
    s.Play();
    // The switch sets the listener's volume, so silence is measured in the rendered output and not
    // in the state of the source.
    EXPECT_LT(Rms(Render(0.2f)).left, 1e-4f);
    sounds->SetSoundEnabled(true);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1);

    EXPECT_FLOAT_EQ(sounds->masterPitch(), 1);
    sounds->SetMasterPitch(1.5f);
    EXPECT_FLOAT_EQ(sounds->masterPitch(), 1.5f);
    // The manager's pitch is applied to the master mixer group, so it can be read back there as
    // well.
    EXPECT_FLOAT_EQ(mixer->master()->EffectivePitch(), 1.5f);
}

TEST_F(SoundsManagerTest, MissingMixerIsAnErrorButSoundsStillPlay) {
    Start({.withMixer = false});
    EXPECT_EQ(Count(errors, "No mixer or master mixer group set in SoundsManagerBehaviour!"), 1);
    Sound s = ClickSound();
    s.Play();
    EXPECT_GT(Rms(Render(0.2f)).left, 0.01f);
    // With no mixer to ask, the pitch and the mute state report neutral values: 1 and not muted.
    EXPECT_FLOAT_EQ(sounds->masterPitch(), 1);
    EXPECT_FALSE(mixers->mainMuted());
}

TEST_F(SoundsManagerTest, SourcesAlreadyOnTheManagerStartThePool) {
    // Start() is not used here, so the runtime has to be made before any object is created.
    runtime = std::make_unique<eng::Runtime>();
    eng::Runtime::ConstructionScope scope(*runtime);
    auto* go = eng::GameObject::Create("Sounds");
    go->AddComponent<eng::AudioSource>();
    go->AddComponent<eng::AudioSource>();
    Common::Audio::SoundsQueue queue;
    // Init takes over the sources it finds on the object, so authored components count toward the
    // pool and wait there disabled.
    queue.Init(go);
    EXPECT_EQ(queue.unusedCount(), 2u);
    EXPECT_FALSE(queue.unusedSources.front()->enabled());
}

}  // namespace
}  // namespace audiotest
