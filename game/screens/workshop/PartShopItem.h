#pragma once
// One part in the parts shop: icon, name, the stock ("{0}" in the owned line), the unit price and the
// time a delivery takes, and whether its slot is unlocked (buy look) or needs a tool first (lock look).
// The part a job needs is marked. Clicking opens the order screen either way.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Part.h"

namespace GameUI {

class PartShopItem final : public eng::Behaviour {
public:
    enum class State { CAN_BUY = 0, NEED_UPGRADE = 1 };

    eng::Handle<eng::Image> partIcon;
    eng::Handle<eng::Text> partName;
    eng::Handle<eng::Text> owned;         // carries a TranslateText whose template has "{0}" for the stock
    eng::Handle<eng::Text> price;         // "{0}" the unit price
    eng::Handle<eng::Text> deliveryTime;  // "{0}" the time one order takes to arrive
    eng::Handle<eng::GameObject> canBuyGO, needToUnlockGO, lockGO;
    eng::Handle<eng::GameObject> neededGO;  // the mark of the part the current job needs
    eng::Handle<eng::Button> button;
    const Gameplay::Part* part = nullptr;
    State state = State::CAN_BUY;

    void SetState(State newState);
    // Writes the stock into the owned line, replacing its earlier visitors.
    void ShowStock(int stock);
    void ShowPriceAndDelivery(int unitPrice, double deliverySeconds);
    void SetNeeded(bool needed);

private:
    int shownStock = -1;  // the stock the owned line shows: rewritten only when it changes
};

}  // namespace GameUI
