/*
 * Connects the game to the cross-promotion controller: it supplies the ids and URLs, decides
 * whether an icon may appear and with which header, and reports showing and tapping to the
 * statistics. Init has to run before the first icon request, since the controller's requests use
 * the values copied there. An icon asked for with a State is tied to that screen's type through
 * stateType, and OnGUI removes it when another type is current. Managers are looked up at each
 * use, and most of the code copes with a missing one.
 */
#include "game/crosspromo/CrosspromoManager.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/core/OptionalManager.h"
#include "game/core/State.h"
#include "game/core/StateMachineManager.h"
#include "game/crosspromo/CrosspromoController.h"
#include "game/localization/TranslationsManager.h"
#include "game/model/AbstractModelManager.h"
#include "game/model/CommonAdSettingsModule.h"
#include "game/model/ConnectionInfoManager.h"
#include "game/telemetry/PlayerId.h"
#include "game/telemetry/StatsManager.h"

namespace Common::Crosspromo {

using Common::Managers::AbstractModelManager;
using Common::Managers::OptionalManager;
using KorCommon::Crosspromo::CrosspromoController;

void CrosspromoManager::Init() {
    auto* controller = CrosspromoController::instance();
    if (controller == nullptr) return;
    controller->playerId = Common::PlayerId::GetId();
    // Without connection info the controller's name and URLs keep the values they already had.
    if (auto* info = OptionalManager<Common::Managers::ConnectionInfoManager>()) {
        controller->gamename = info->gameName;
        controller->devCrosspromoURL = info->devCrosspromoURL;
        controller->prodCrosspromoURL = info->prodCrosspromoURL;
    }
    controller->Init();
}

// A missing model or modules context counts as not ad-free, so icons stay allowed.
bool CrosspromoManager::AdsFree() const {
    auto* model = OptionalManager<AbstractModelManager>();
    return model != nullptr && model->modulesContext() && model->modulesContext()->isAdsFree;
}

int CrosspromoManager::headerTextsShown() const {
    return eng::Prefs::Instance().GetInt(HEADER_TEXTS_SHOWN_KEY, 0);
}

// Each call that returns the translated header uses up one of a limited number, stored in the
// preferences. With a limit of 3 and a stored count of 2, this call returns the text and stores 3,
// and the next returns an empty header. The count rises even if no icon appears afterwards. With
// managers missing, fallBack chooses between a fixed text, which is not counted, and an exception.
std::string CrosspromoManager::NextHeader(bool fallBack) {
    auto* model = OptionalManager<AbstractModelManager>();
    auto* translations = OptionalManager<Common::Managers::TranslationsManager>();
    if (model == nullptr || model->commonAdSettings == nullptr || !model->settings() ||
        translations == nullptr) {
        if (!fallBack)
            throw Common::Managers::UndefinedManagerException("model or translations manager missing");
        eng::Log::Warning(
            "Crosspromo config undefined manager: model or translations manager missing using SEE OTHER "
            "GAMES text "
            "instead.");
        return "SEE OTHER GAMES";
    }
    if (headerTextsShown() >= model->commonAdSettings->GetCrosspromoHeadersCountLimit()) return {};
    eng::Prefs::Instance().SetInt(HEADER_TEXTS_SHOWN_KEY, headerTextsShown() + 1);
    return translations->GetText("crosspromo.header", "SEE OTHER GAMES");
}

// Needs the model, its ad settings and loaded settings; if one is missing the icon gets no close
// button.
bool CrosspromoManager::XButtonEnabled() const {
    auto* model = OptionalManager<AbstractModelManager>();
    return model != nullptr && model->commonAdSettings != nullptr && model->settings() &&
           model->commonAdSettings->IsCrosspromoXButtonEnabled();
}

namespace {
// The statistics manager is looked up when the callback runs, which may be long after the request,
// as the icon can wait for a download.
std::function<void()> ReportShown() {
    return [] {
        if (auto* stats = OptionalManager<Common::Managers::StatsManager>()) stats->CrosspromoShown();
    };
}
std::function<void()> ReportClicked() {
    return [] {
        if (auto* stats = OptionalManager<Common::Managers::StatsManager>()) stats->CrosspromoClicked();
    };
}
}  // namespace

// Passes false to NextHeader, so callers must expect UndefinedManagerException when the model or
// the translations are missing.
void CrosspromoManager::TryToShowIconAt(const State* state, const eng::RectTransform* pivotRectTransform) {
    if (AdsFree()) return;
    stateType = state != nullptr ? std::optional<std::type_index>(typeid(*state)) : std::nullopt;
    const std::string header = NextHeader(false);
    if (auto* controller = CrosspromoController::instance())
        controller->TryToShowIcon(pivotRectTransform, XButtonEnabled(), header, ReportShown(),
                                  ReportClicked());
}

void CrosspromoManager::TryToShowIconAt(eng::Canvas* canvas, const State* state, eng::vec2 percentPos) {
    if (AdsFree()) return;
    // typeid on the dereferenced pointer gives the screen's actual class, not State. A null state
    // leaves the icon tied to no screen.
    stateType = state != nullptr ? std::optional<std::type_index>(typeid(*state)) : std::nullopt;
    TryToShowIconAt(canvas, percentPos);
}

// Leaves stateType as it is, so that the overload above can set it before calling this one.
void CrosspromoManager::TryToShowIconAt(eng::Canvas* canvas, eng::vec2 percentPos) {
    if (AdsFree()) return;
    const std::string header = NextHeader(true);
    if (auto* controller = CrosspromoController::instance())
        controller->TryToShowIcon(canvas, percentPos, XButtonEnabled(), header, ReportShown(),
                                  ReportClicked());
}

void CrosspromoManager::DisposeRunningInstance() {
    // Cleared first, so OnGUI stops comparing until another icon is tied to a screen.
    stateType.reset();
    if (auto* controller = CrosspromoController::instance()) controller->DisposeRunningInstance();
}

void CrosspromoManager::EnableInstance(bool enable) {
    if (auto* controller = CrosspromoController::instance()) controller->EnableGameobject(enable);
}

void CrosspromoManager::OnGUI() {
    if (!stateType) return;
    auto* machine = OptionalManager<Common::Managers::StateMachineManager>();
    const State* current = machine != nullptr ? machine->current() : nullptr;
    // The types must match exactly, so a derived screen counts as a different one. With no current
    // screen the icon stays. If the icon has already expired or been tapped, the controller has no
    // instance and the call only clears stateType.
    if (current != nullptr && std::type_index(typeid(*current)) != *stateType) DisposeRunningInstance();
}

}  // namespace Common::Crosspromo
