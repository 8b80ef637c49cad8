#pragma once
// The repair overview's UI: the whole-car analysis and job buttons, the four part buttons, the part
// panel, the warning and tutorial lines, the condition colours' toggle and the full-screen drag area
// that turns the camera.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/kit/UIConnector.h"
#include "game/workshop/camera/WorkshopDragArea.h"

class RepairCarOverviewStateConnector : public UIConnector {
public:
    using OnClicked = std::function<void()>;
    static constexpr float WARNING_DURATION = 3;  // seconds of game time
    static constexpr float DISABLED_ALPHA = 0.3f;

    eng::Handle<eng::Button> analizeButton;
    eng::Handle<eng::Button> jobDetailsButton;
    eng::Handle<eng::Button> analizeElementButton;
    eng::Handle<eng::Button> unmountButton;
    eng::Handle<eng::Button> fixButton;
    eng::Handle<eng::Button> replaceButton;
    eng::Handle<eng::Button> tintToggleButton;  // hides or shows the condition colours in the view
    eng::Handle<eng::GameObject> partDataPanel;
    eng::Handle<eng::Text> partState;
    eng::Handle<eng::Text> warningText;
    eng::Handle<eng::Text> tutorialText;
    eng::Handle<Gameplay::WorkshopDragArea> dragButton;

    OnClicked onAnalizeButton;
    OnClicked onReplaceButton;
    OnClicked onFixButton;
    OnClicked onUnmountButton;
    OnClicked onAnalizeElementButton;
    OnClicked onJobDetailsButton;
    OnClicked onTintToggleButton;
    eng::vec4 partStateColor{1};  // the part panel's authored text colour, for a health not yet known

    float warningTimer = -1;

    void ShowWarning(const std::string& text);
    void SetButtonsVisible(bool visible);
    // Disabled: 30 % opacity, white tint, not clickable.
    static void EnableButton(eng::Button* button, bool enabled);

protected:
    void Awake() override;
    void Update() override;
};
