#pragma once
// A screen bound to a UI template whose root carries a connector of type T: the UI is made when the
// screen starts, hidden while it is frozen, shown when it is current again and removed when it ends.
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Canvas.h"
#include "game/core/CanvasManager.h"
#include "game/core/State.h"
#include "game/screens/kit/UIConnector.h"

template <class T>
class UIConnectedState : public State {
    static_assert(std::is_base_of_v<UIConnector, T>);

public:
    eng::TemplatePtr uiTemplate;
    T* connector() const { return instantiatedConnector.Get(); }
    eng::GameObject* instantiatedTemplate() const { return liveCopy.Get(); }

    void StartState(StartParameterPtr) override {
        if (!uiTemplate)
            throw std::runtime_error("No UI template was provided for the state " +
                                     eng::TypeName(typeid(*this)) + "!");
        eng::Canvas* canvas = Common::Managers::Manager::Get<Common::Managers::CanvasManager>()->canvas();
        eng::GameObject* copy = uiTemplate->Instantiate(canvas->transform());
        T* found = copy->GetComponentInChildren<T>(true);
        if (found == nullptr) {
            eng::Object::Destroy(copy);
            throw std::runtime_error("No " + eng::TypeName<T>() + " connector found in " +
                                     eng::TypeName(typeid(*this)) + " UIState!");
        }
        liveCopy = copy;
        instantiatedConnector = found;
        // Just below the canvas's last child, so that the top bar (last when shown) stays above screens.
        int count = static_cast<int>(canvas->transform()->childCount());
        copy->transform()->SetSiblingIndex(count >= 2 ? count - 2 : 0);
    }
    void UpdateState() override {}
    void FreezeState() override {
        if (auto* copy = liveCopy.Get()) copy->SetActive(false);
    }
    void UnfreezeState() override {
        if (auto* copy = liveCopy.Get()) copy->SetActive(true);
    }
    void FinishState() override {
        instantiatedConnector.Reset();
        if (auto* copy = liveCopy.Get()) eng::Object::Destroy(copy);
        liveCopy.Reset();
    }

private:
    eng::Handle<eng::GameObject> liveCopy;
    eng::Handle<T> instantiatedConnector;
};
