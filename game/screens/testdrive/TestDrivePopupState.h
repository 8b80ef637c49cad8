#pragma once
// The choice before the whole-car analysis: pay its price at once (the watch-ads popup when coins are
// short) or earn it with a test drive.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/localization/TranslateText.h"
#include "game/screens/kit/GameplayState.h"

class TestDrivePopupStateConnector : public UIConnector {
public:
    eng::Handle<eng::Button> analysisButton, testDriveButton;
    // The analysis button's label; its text has "{0}" for the price.
    eng::Handle<Common::Localization::TranslateText> analysisButtonText;
    std::function<void()> onAnalysisButton, onTestDriveButton;

protected:
    void Awake() override;
};

class TestDrivePopupState : public GameplayState<TestDrivePopupStateConnector> {
public:
    int analizePrice = 0;

    bool hasBackground() const override { return false; }
    bool hasBackgroundOverlay() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override { return TopBarController::TopBarMode::All; }

    void StartState(StartParameterPtr parameter) override;
    void OnAnalysis();
    void OnTestDrive();
};
