#pragma once
// The framework's extra title-screen buttons 1 to 9, each with a switch and a link. This game does not
// create it.
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class AdditionalTitleButtonsModule : public ModelModule {
public:
    static constexpr int BUTTONS_COUNT = 9;
    static std::string keyEnabled(int n) {
        return "title.additional.button." + std::to_string(n) + ".enabled";
    }
    static std::string keyLink(int n) { return "title.additional.button." + std::to_string(n) + ".link"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    // Buttons outside 1 to 9 are off and have no link.
    bool IsButtonEnabled(int n) const;
    std::string GetButtonLink(int n) const;
};

}  // namespace Common::Managers
