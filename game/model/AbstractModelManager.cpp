/*
 * Gathers the keys of the modules into one settings model and announces it to them once, when the
 * download reports back or the timer runs out, whichever comes first.
 */
#include "game/model/AbstractModelManager.h"

#include "game/model/CommonAdSettingsModule.h"
#include "game/model/ConnectionInfoManager.h"

namespace Common::Managers {

AbstractModelManager::~AbstractModelManager() = default;

void AbstractModelManager::Init() {
    moduleList = ConstructModelModules();
    auto common = std::make_unique<CommonAdSettingsModule>();
    // The plain pointer is taken before ownership moves into moduleList, which keeps the module
    // alive.
    commonAdSettings = common.get();
    moduleList.push_back(std::move(common));
    context = std::make_shared<ModelModuleContext>();

    Common::Model::ModelDescription description(modelVersion());
    for (auto& module : moduleList) {
        // Each module must add its keys before the model is made below, as the description is
        // moved into it.
        module->FillModelDescription(description);
        module->AssignIAPContext(context);
    }

    auto* connection = Manager::Get<ConnectionInfoManager>();
    safeModel = std::make_unique<Common::Model::SafeModel>(connection->gameName, connection->homeURL(),
                                                           std::move(description), modelMode);
    safeModel->StartDownloadFromServer(this, [this] { ModelDownloaded(); });
    StartCoroutine(AssumeDownloadedLater());
    for (auto& module : moduleList) module->AssignSettings(safeModel->settings());
}

eng::Task AbstractModelManager::AssumeDownloadedLater() {
    co_await eng::WaitRealSeconds{ASSUME_MODEL_DOWNLOADED_AFTER};
    if (!downloaded) ModelDownloaded();
}

void AbstractModelManager::ModelDownloaded() {
    if (downloaded) return;
    // Set before the modules are told, so a call that leads back here returns at once.
    // SetModelDownloaded(true) before the announcement suppresses it.
    downloaded = true;
    for (auto& module : moduleList) module->OnModelDownloaded();
}

std::shared_ptr<Common::Model::Settings> AbstractModelManager::settings() const {
    return safeModel ? safeModel->settings() : nullptr;
}

std::string AbstractModelManager::ToString() const {
    return safeModel ? safeModel->settings()->ToString() : std::string();
}

}  // namespace Common::Managers
