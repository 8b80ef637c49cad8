#pragma once
// The texts of the retention notifications after 1, 3, 7 and 30 days, handed to the retention
// notifications manager each time the model is ready.
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class RetentionNotificationsTextsModule : public ModelModule {
public:
    static constexpr int DAYS[] = {1, 3, 7, 30};

    static std::string keyRetentionText(int days) {
        return "localnotification.retention." + std::to_string(days) + "day";
    }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override;

    std::string GetRetentionText(int days) const;
};

}  // namespace Common::Managers
