#pragma once
// The screens' way to the cross-promotion icon. It applies the game's rules (nothing when ad-free; the
// header "SEE OTHER GAMES" only for the first few icons; the close button as the model says; the icon
// goes when the screen that asked for it is no longer current) and forwards to the controller, whose
// connections use the game name, the player id and the addresses given here at Init.
#include <optional>
#include <typeindex>

#include "engine/core/Math.h"
#include "game/core/Manager.h"

class State;

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace Common::Crosspromo {

class CrosspromoManager : public Common::Managers::Manager {
public:
    static constexpr const char* HEADER_TEXTS_SHOWN_KEY = "crosspromo.header.texts.shown";

    void Init() override;
    void TryToShowIconAt(const State* state, const eng::RectTransform* pivotRectTransform);
    void TryToShowIconAt(eng::Canvas* canvas, const State* state, eng::vec2 percentPos);
    void TryToShowIconAt(eng::Canvas* canvas, eng::vec2 percentPos);
    void DisposeRunningInstance();
    void EnableInstance(bool enable);
    int headerTextsShown() const;

protected:
    void OnGUI() override;

private:
    bool AdsFree() const;
    // The header and the close-button switch; a missing manager falls back when `fallBack`.
    std::string NextHeader(bool fallBack);
    bool XButtonEnabled() const;

    std::optional<std::type_index> stateType;
};

}  // namespace Common::Crosspromo
