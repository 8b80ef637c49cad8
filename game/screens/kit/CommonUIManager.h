#pragma once
// The shared background, background overlay and top bar: made once, reconfigured by each screen as it
// starts or becomes current again, and refreshed in the manager's next GUI pass.
#include "engine/core/Handle.h"
#include "game/core/Manager.h"
#include "game/screens/kit/TopBarController.h"

namespace Common::Managers {

class CommonUIManager : public Manager {
public:
    // Also listens to the coin balance, so that the counter animates after each purchase or reward.
    void Init() override;

    void SetTopBarMode(TopBarController::TopBarMode mode);
    void SetTopBarBackTransition(TopBarController::OnReturnTransition callback);
    void SetBackground(bool backgroundVisible, bool backgroundOverlayVisible);
    void RefreshTopBarCoins(bool immediate);
    void SetTopBarTimer(float seconds);

    eng::GameObject* background();
    eng::GameObject* backgroundOverlay();
    eng::GameObject* topBar();
    TopBarController* topBarController();

    TopBarController::TopBarMode topBarMode() const { return mode; }
    bool backgroundVisible() const { return showBackground; }
    bool backgroundOverlayVisible() const { return showOverlay; }
    bool dirty() const { return objectsDirty; }
    // Applies the recorded wishes now (the GUI pass does this when dirty).
    void Refresh();

protected:
    void OnGUI() override;

private:
    eng::GameObject* Make(const char* name, eng::Handle<eng::GameObject>& slot);

    TopBarController::TopBarMode mode = TopBarController::TopBarMode::Back;
    TopBarController::OnReturnTransition onReturn;
    bool showBackground = false;
    bool showOverlay = false;
    bool objectsDirty = false;
    eng::Handle<eng::GameObject> instantiatedBackground;
    eng::Handle<eng::GameObject> instantiatedBackgroundOverlay;
    eng::Handle<eng::GameObject> instantiatedTopBar;
    eng::Handle<TopBarController> controller;
};

}  // namespace Common::Managers
