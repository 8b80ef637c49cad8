#pragma once
// Owns the game model: builds one description from every module's keys, makes the model (stored copy
// or defaults), hands the same Settings to every module and tells them, 0.14 s of real time later,
// that the model is ready.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/core/Manager.h"
#include "game/model/ModelModule.h"
#include "game/model/ModelModuleContext.h"
#include "game/model/SafeModel.h"

namespace Common::Managers {

class CommonAdSettingsModule;

class AbstractModelManager : public Manager {
public:
    static constexpr float ASSUME_MODEL_DOWNLOADED_AFTER = 0.14f;  // seconds of real time

    Common::Model::SafeModel::Mode modelMode = Common::Model::SafeModel::Mode::TWO_STEPS_SETTINGS;

    ~AbstractModelManager() override;
    void Init() override;
    virtual std::string ToString() const;

    bool modelDownloaded() const { return downloaded; }
    void SetModelDownloaded(bool value) { downloaded = value; }
    const std::shared_ptr<ModelModuleContext>& modulesContext() const { return context; }
    void SetModulesContext(std::shared_ptr<ModelModuleContext> value) { context = std::move(value); }
    // The model's Settings; null before Init.
    std::shared_ptr<Common::Model::Settings> settings() const;
    const std::vector<std::unique_ptr<ModelModule>>& modules() const { return moduleList; }
    CommonAdSettingsModule* commonAdSettings = nullptr;

protected:
    virtual int modelVersion() const = 0;
    virtual std::vector<std::unique_ptr<ModelModule>> ConstructModelModules() = 0;

private:
    void ModelDownloaded();
    eng::Task AssumeDownloadedLater();

    std::unique_ptr<Common::Model::SafeModel> safeModel;
    std::vector<std::unique_ptr<ModelModule>> moduleList;
    std::shared_ptr<ModelModuleContext> context;
    bool downloaded = false;
};

}  // namespace Common::Managers
