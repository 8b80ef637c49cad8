#pragma once
// The shared top bar: back button, coin counter with its add-coins button, and the job timer, which
// turns red and pulses in a job's last half minute.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/AnimatedTextCounter.h"

class TopBarController : public eng::Behaviour {
public:
    enum class TopBarMode { Back = 0, BackAndCoins = 1, BackAndTimer = 2, All = 3, Hidden = 4, Coins = 5 };
    using OnReturnTransition = std::function<void()>;

    eng::Handle<eng::Button> backButton;
    eng::Handle<eng::GameObject> addCoinsGO;
    eng::Handle<eng::Button> addCoinsButton;
    eng::Handle<eng::GameObject> timerGO;
    eng::Handle<eng::Text> timer;
    eng::Handle<GameUI::AnimatedTextCounter> coinsCounter;

    void RefreshButtons(TopBarMode mode, OnReturnTransition callback);
    void RefreshCoins(bool immediate);
    void SetTime(float seconds);

    static constexpr float URGENT_SECONDS = 30;
    static constexpr float PULSE_PER_SECOND = 2;  // beats of the urgent timer
    static constexpr float PULSE_SCALE = 0.12f;   // how much larger the timer grows at a beat's height
    static inline const eng::vec4 URGENT_COLOR{0.86f, 0.1f, 0.08f, 1};

    float shownTime() const { return shownSeconds; }
    bool urgent() const { return isUrgent; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnReturn();
    void OnAddCoins();

    OnReturnTransition onReturnTransition;
    float shownSeconds = 0;
    bool listening = false;
    bool isUrgent = false;
    eng::vec4 calmColor{0, 0, 0, 1};
    bool calmColorKnown = false;
};
