#pragma once
// After the tutorial job: two pages of advice, the second leading to the tool shop.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/screens/kit/BaseUIState.h"

class TutorialSuccessStateConnector : public UIConnector {
public:
    eng::Handle<eng::GameObject> firstPage;
    eng::Handle<eng::GameObject> secondPage;
    eng::Handle<eng::Button> okButton;
    eng::Handle<eng::Button> buyToolsButton;
    std::function<void()> onOkButton;
    std::function<void()> onBuyToolsButton;

protected:
    void Awake() override;
};

class TutorialSuccessState : public BaseUIState<TutorialSuccessStateConnector> {
public:
    void StartState(StartParameterPtr parameter) override;

private:
    void OnNextPage();
    static void OnBuyTools();
};
