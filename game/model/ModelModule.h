#pragma once
// Base of every model module: a typed facade over the shared model that declares the keys it reads
// (with defaults) and is told once when the model is ready.
#include <memory>

#include "game/model/ModelDescription.h"
#include "game/model/ModelModuleContext.h"
#include "game/model/Settings.h"

namespace Common::Managers {

class ModelModule {
public:
    virtual ~ModelModule() = default;

    virtual void FillModelDescription(Common::Model::ModelDescription& descriptions) = 0;
    virtual void OnModelDownloaded() = 0;

    void AssignSettings(std::shared_ptr<Common::Model::Settings> newSettings) {
        shared = std::move(newSettings);
    }
    void AssignIAPContext(std::shared_ptr<ModelModuleContext> newContext) {
        moduleContext = std::move(newContext);
    }

    Common::Model::Settings& settings() const { return *shared; }
    const std::shared_ptr<Common::Model::Settings>& sharedSettings() const { return shared; }
    ModelModuleContext& context() const { return *moduleContext; }
    ModelModuleContext& contextIAP() const { return *moduleContext; }

private:
    std::shared_ptr<Common::Model::Settings> shared;
    std::shared_ptr<ModelModuleContext> moduleContext;
};

}  // namespace Common::Managers
