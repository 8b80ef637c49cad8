#pragma once
// One offer of the job list: car swatch, area, difficulty icons, time, reward, a frame by rarity and,
// for the locked offer, the lock in place of the review look.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Mechanic.h"
#include "game/localization/TranslateText.h"

class JobListItem : public eng::Behaviour {
public:
    struct RaritySetup {
        Gameplay::Mechanic::Rarity rarity = Gameplay::Mechanic::Rarity::COMMON;
        std::shared_ptr<const eng::Sprite> background;
        std::shared_ptr<const eng::Sprite> button;
    };

    eng::Handle<eng::Image> carPhoto;
    eng::Handle<Common::Localization::TranslateText> fixArea;
    eng::Handle<Common::Localization::TranslateText> difficulty;
    eng::Handle<eng::Text> timeLimit;
    eng::Handle<eng::Text> reward;
    eng::Handle<eng::Button> reviewButton;
    eng::Handle<eng::Image> background;
    std::vector<eng::Handle<eng::GameObject>> lockedObjects;
    std::vector<eng::Handle<eng::GameObject>> unlockedObjects;
    std::shared_ptr<const eng::Sprite> difficultyOffIcon;
    std::shared_ptr<const eng::Sprite> difficultyOnIcon;
    std::vector<eng::Handle<eng::Image>> difficultyIcons;
    std::vector<RaritySetup> raritySetups;

    void SetRarity(Gameplay::Mechanic::Rarity rarity);
    void SetLocked(bool locked);
    void SetDifficulty(Gameplay::Mechanic::Difficulties level);

protected:
    void Awake() override;
};
