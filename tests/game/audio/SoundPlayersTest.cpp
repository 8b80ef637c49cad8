/*
 * Exercises the components that turn game events into sound: animator state hooks, animation
 * events, a positional reactor and the looping car engine hum. The fixture tests call Start()
 * first and then mostly read the sounds queue, where the back of the playing list is the source
 * started last and the pooled count shows whether a source was taken. The engine's pitch curve is
 * tested on a plain object, because computing a target pitch needs no scene.
 */
#include <any>

#include "game/audio/AnimatorSoundPlayer.h"
#include "game/audio/CarEngineSound.h"
#include "game/audio/common/AnimationSoundPlayer.h"
#include "game/audio/common/PlaySoundReactor.h"
#include "tests/game/audio/AudioFixture.h"

namespace audiotest {
namespace {

using Gameplay::Audio::GameSound;

class SoundPlayersTest : public AudioFixture {
protected:
    // Null means that nothing is playing, so a test can assert silence without reading back() of
    // an empty list.
    std::shared_ptr<eng::AudioClip> LastClip() const {
        if (sounds->soundsQueue.playingSources.empty()) return nullptr;
        return sounds->soundsQueue.playingSources.back()->clip;
    }
};

TEST_F(SoundPlayersTest, AnimatorStatesPlayTheirGameSoundsOnEnterAndExit) {
    Start();
    auto* animated = eng::GameObject::Create("window");
    Gameplay::Audio::AnimatorSoundPlayer player;
    player.playSoundOnEnter = true;
    player.soundOnEnter = GameSound::WINDOW_SLIDE_IN;
    player.soundOnExit = GameSound::COIN_BUMP;
    player.OnStateEnter(animated->transform());
    EXPECT_EQ(LastClip(), nullptr) << "no sound config: silent";
    EXPECT_EQ(sounds->soundsQueue.pooledCount(), 0u);

    // An empty record is enough here: the clip comes from the GameSound value set for the state.
    player.soundConfig = Common::Audio::Sound{};
    player.OnStateEnter(animated->transform());
    EXPECT_EQ(LastClip(), clips->GetClipFor(GameSound::WINDOW_SLIDE_IN));
    player.OnStateExit(animated->transform());
    EXPECT_EQ(sounds->soundsQueue.playingCount(), 1u) << "exit sound is off";
    player.playSoundOnExit = true;
    player.OnStateExit(animated->transform());
    EXPECT_EQ(LastClip(), clips->GetClipFor(GameSound::COIN_BUMP));
}

TEST_F(SoundPlayersTest, AnimationEventsPlayOnlyClips) {
    Start();
    auto* go = eng::GameObject::Create("animated");
    auto* player = go->AddComponent<Common::Audio::AnimationSoundPlayer>();
    // The argument arrives as std::any, so a string and an empty value must both be turned away by
    // type before a source is taken.
    player->Play(std::any(std::string("not a clip")));
    player->Play(std::any());
    EXPECT_EQ(sounds->soundsQueue.pooledCount(), 0u);
    auto clip = commonClips->GetClipFor("hit_light");
    player->Play(std::any(clip));
    EXPECT_EQ(LastClip(), clip);
    EXPECT_EQ(player->soundConfig.clip, clip);
}

TEST_F(SoundPlayersTest, AReactorPlaysFromItsOwnPosition) {
    Start();
    Common::Audio::MainCameraView::SetProvider([] {
        // Built in place: a copy into the optional trips a false uninitialized warning at -O2.
        std::optional<Common::Audio::MainCameraView> view(std::in_place);
        view->screenWidth = 100;
        // Every world point lands on x = 50 of a 100 pixel screen, the centre, so distance is what
        // shapes the result.
        view->worldToScreenPoint = [](const eng::vec3&) { return eng::vec3(50, 0, 1); };
        return view;
    });
    auto* go = eng::GameObject::Create("cone");
    go->transform()->SetPosition({0, 0, 120});
    auto* reactor = go->AddComponent<Common::Audio::PlaySoundReactor>();
    reactor->soundConfig.clip = commonClips->GetClipFor("hit_hard");
    reactor->soundConfig.volumeFrom = Common::Audio::Sound::EVolumeFrom::POSITION;
    reactor->React();
    // The view's position keeps its default, so the reactor's 120 units are the distance: (150 -
    // 120) / 150 = 0.2 with a maximum distance of 150.
    EXPECT_NEAR(reactor->soundConfig.volume, 0.2f, 1e-5f);
    EXPECT_EQ(LastClip(), reactor->soundConfig.clip);
}

TEST(CarEngineSoundPitch, RisesThroughEachGearAndDropsAtTheShift) {
    Gameplay::Audio::CarEngineSound engine;
    int gear = 0;
    EXPECT_FLOAT_EQ(engine.TargetPitch(0, gear), engine.idlePitch);
    float last = engine.idlePitch;
    int shifts = 0;
    for (float rpm = 0; rpm <= 1400; rpm += 5) {
        const int before = gear;
        // The call may change the gear through its argument, so the caller carries it from one
        // step to the next and sees a shift by comparing it with the earlier value.
        const float p = engine.TargetPitch(rpm, gear);
        ASSERT_GE(p, engine.idlePitch);
        ASSERT_LE(p, engine.maxPitch);
        if (gear != before) {
            ++shifts;
            EXPECT_LT(p, last) << "an up-shift lowers the tone at " << rpm;
        } else {
            EXPECT_GE(p, last) << "the tone rises within a gear at " << rpm;
        }
        last = p;
    }
    // Between n gears there are n - 1 shifts, and the sweep to 1400 rpm must pass them all without
    // shifting twice at one boundary.
    EXPECT_EQ(shifts, static_cast<int>(engine.gearTopRpm.size()) - 1);
    EXPECT_FLOAT_EQ(last, engine.maxPitch) << "beyond the top gear the tone holds";

    // Slowing down shifts back only once the lower gear has room, so the tone does not flutter.
    gear = 1;
    // From gear 1, 150 rpm keeps the gear and 100 rpm releases it, so the point for shifting down
    // lies between the two.
    engine.TargetPitch(150, gear);
    EXPECT_EQ(gear, 1);
    engine.TargetPitch(100, gear);
    EXPECT_EQ(gear, 0);
    EXPECT_FLOAT_EQ(engine.TargetPitch(-100, gear), engine.TargetPitch(100, gear))
        << "reverse sounds the same";
}

TEST_F(SoundPlayersTest, TheEngineHumLoopsAndFollowsTheWheels) {
    Start();
    // The clip lasts half a second, so the one second rendered below outlasts it and the source
    // can still be playing only if it loops.
    eng::Resources::RegisterValue<eng::AudioClip>("Audio/engine_loop", Tone("engine_loop", 0.5f, 110));
    commonClips->Init();
    auto* car = eng::GameObject::Create("car");
    auto* engine = car->AddComponent<Gameplay::Audio::CarEngineSound>();
    // The test adds no AudioSource itself; the engine component has made one by the end of this
    // frame.
    Frames(1);
    auto* source = car->GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->outputAudioMixerGroup, mixer->master()) << "through the mixer, so mute reaches it";
    Render(1.0f);
    EXPECT_TRUE(source->isPlaying()) << "longer than its clip";
    engine->SetWheelRpm(150);
    // The many frames and the tolerance leave room for a pitch that approaches its target
    // gradually.
    Frames(120);
    EXPECT_NEAR(source->pitch, engine->TargetPitch(150, engine->gear), 0.01f);
    EXPECT_GT(source->pitch, 1.5f);
    car->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace audiotest
