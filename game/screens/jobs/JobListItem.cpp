/*
 * Sets the look of one row through three independent setters, for rarity, lock and difficulty,
 * which may be called in any order. Unset widget handles are skipped.
 */
#include "game/screens/jobs/JobListItem.h"

#include "engine/core/GameObject.h"

void JobListItem::Awake() {
    // The difficulty is shown by the icons; the label's placeholder stays empty.
    if (auto* d = difficulty.Get())
        d->AddVisitor([](const std::string& text) {
            // Cuts the three characters of the first "{0}": "Level {0}" becomes "Level ". Text
            // without it passes unchanged.
            std::string out = text;
            if (auto at = out.find("{0}"); at != std::string::npos) out.erase(at, 3);
            return out;
        });
}

void JobListItem::SetRarity(Gameplay::Mechanic::Rarity rarity) {
    // The first setup with this rarity wins; if none matches, the row keeps the sprites it had.
    for (const RaritySetup& setup : raritySetups) {
        if (setup.rarity != rarity) continue;
        if (auto* b = background.Get()) b->SetSprite(setup.background);
        if (auto* button = reviewButton.Get())
            if (auto* picture = button->GetComponent<eng::Image>()) picture->SetSprite(setup.button);
        return;
    }
}

void JobListItem::SetLocked(bool locked) {
    // The two groups get opposite states, so calling this again with the other value fully
    // reverses the look.
    for (auto& go : lockedObjects)
        if (auto* g = go.Get()) g->SetActive(locked);
    for (auto& go : unlockedObjects)
        if (auto* g = go.Get()) g->SetActive(!locked);
    if (auto* photo = carPhoto.Get()) photo->color = {1, 1, 1, locked ? 0.3f : 1.0f};
}

void JobListItem::SetDifficulty(Gameplay::Mechanic::Difficulties level) {
    // Relies on the numeric order of the enum: a level of value 1 lights icons 0 and 1 and turns
    // the rest off.
    for (std::size_t i = 0; i < difficultyIcons.size(); ++i)
        if (auto* icon = difficultyIcons[i].Get())
            icon->SetSprite(static_cast<int>(i) <= static_cast<int>(level) ? difficultyOnIcon
                                                                           : difficultyOffIcon);
}
