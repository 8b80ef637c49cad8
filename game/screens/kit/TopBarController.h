#pragma once
// The shared top bar: back button, coin counter with its add-coins button, and the job timer.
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

    float shownTime() const { return shownSeconds; }

protected:
    void Start() override;

private:
    void OnReturn();
    void OnAddCoins();

    OnReturnTransition onReturnTransition;
    float shownSeconds = 0;
    bool listening = false;
};
