#pragma once
// The hand repair of a part at 50 to 80 % health: the part alone, framed close before its own camera
// in the damage look, rubbed clean with a finger while a bar shows how far it is; past 80 % clean it
// is set to 100 % and put back on the car, and a popup says so at once. Back abandons and puts the part
// back as it was. The job clock runs throughout.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "game/economy/Part.h"
#include "game/screens/kit/GameplayState.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/workshop/camera/WorkshopDragArea.h"

namespace Gameplay {
class CleanInput;
}

class FixPartMinigameStateStartParameter : public StartParameter {
public:
    Gameplay::Part* part = nullptr;  // a part of the workshop car, which outlives the screen
};

class FixPartMinigameStateConnector : public UIConnector {
public:
    eng::Handle<Gameplay::WorkshopDragArea> dragButton;  // the touch area over the whole screen
    eng::Handle<eng::Camera> cam;  // the minigame camera; made by the screen when the layout has none
    eng::Handle<GameUI::ProgressBar> progressBar;  // full when the part counts as clean
    eng::Handle<eng::Text> progressText;
};

class FixPartMinigameState : public GameplayState<FixPartMinigameStateConnector> {
public:
    static constexpr int DAMAGE_TEXTURE_SIZE = 32;
    static constexpr float INITIAL_ALPHA = 0.5f;
    static constexpr float HIT_DIST = 70;       // pixels
    static constexpr float CLEAN_SHARE = 0.8f;  // more than this share of clean vertices repairs the part
    // The part's bounds take this share of the screen's height (or of its width, when narrower).
    static constexpr float FRAMED_SHARE = 0.6f;

    bool hasBackground() const override { return false; }
    bool hasBackgroundOverlay() const override { return false; }
    TopBarController::TopBarMode topBarMode() const override {
        return TopBarController::TopBarMode::BackAndTimer;
    }
    TopBarController::OnReturnTransition topBarOnReturnTransition() override {
        return [this] { Abandon(); };
    }

    void StartState(StartParameterPtr parameter) override;
    void UpdateState() override;
    void FinishState() override;
    void Abandon();

    // The damage shader a part's shader is swapped for: the cut-off variant for cut-off shaders.
    static std::string DamageShaderFor(const std::string& shaderName);
    // The share of the part's vertices found clean so far.
    float CleanShare() const;
    // How far the repair is, 0 to 1: the clean share against the share that repairs the part.
    float Progress() const;

    std::shared_ptr<FixPartMinigameStateStartParameter> startParameter;
    bool isEnding = false;
    eng::vec3 startPosition{0};
    eng::vec3 startRotation{0};  // Euler angles
    eng::vec3 startScale{1};
    eng::Handle<eng::Transform> startParent;
    int startLayer = 0;
    std::vector<eng::Shader*> startShaders;
    eng::Handle<eng::Camera> partCamera;
    eng::Handle<eng::GameObject> partGO;
    eng::Handle<Gameplay::CleanInput> playerInput;
    int visibleVertices = 0;

private:
    void PreparePart();
    void PlaceCamera();
    void PutPartBack();
    void Finish();
    void ShowProgress();

    eng::Handle<eng::GameObject> holder;  // "fake"
    eng::Handle<eng::GameObject> ownCamera;
    bool partBack = true;
};
