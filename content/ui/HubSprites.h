#pragma once
// Pictures drawn for the hub's screens: rarity frames and buttons of the job list, the difficulty
// wrenches, the lock and the rating stars. Made once, shared by every copy of the layouts.
#include <memory>

#include "engine/render/Sprite.h"
#include "game/economy/Mechanic.h"

namespace content::ui::sprites {

// A rounded frame with a coloured border (common grey, rare blue, unique gold), 9-sliced.
std::shared_ptr<const eng::Sprite> RarityFrame(Gameplay::Mechanic::Rarity rarity);
// The review button's face in the rarity's colour, 9-sliced.
std::shared_ptr<const eng::Sprite> RarityButton(Gameplay::Mechanic::Rarity rarity);
std::shared_ptr<const eng::Sprite> Wrench(bool lit);
std::shared_ptr<const eng::Sprite> Lock();
std::shared_ptr<const eng::Sprite> Star(bool lit);

}  // namespace content::ui::sprites
