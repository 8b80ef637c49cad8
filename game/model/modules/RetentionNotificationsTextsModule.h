#pragma once
// The texts of the retention notifications after 1, 3, 7 and 30 days. Handing them to the
// notifications manager when the model is ready comes with the notifications.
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
    void OnModelDownloaded() override {}

    std::string GetRetentionText(int days) const;
};

}  // namespace Common::Managers
