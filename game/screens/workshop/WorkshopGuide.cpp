/*
 * Works out from the overview's current state what the player should do next, as a hint text or as
 * parts to pulse. TutorialTarget is the base of both: HintLine compares the selection and the
 * shown area with it, and PointedParts starts from it and moves to what is mounted on it. For a
 * selected part that is not off target, HintLine hands over to NextStep. Nothing is cached, so the
 * answers change as soon as health, stock or selection do.
 */
#include "game/screens/workshop/WorkshopGuide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/PartsConfig.h"
#include "game/localization/NameTranslations.h"
#include "game/localization/StringTransformations.h"
#include "game/localization/TranslationDefaults.h"
#include "game/screens/workshop/RepairCarOverviewState.h"
#include "game/screens/workshop/WorkshopUi.h"
#include "game/workshop/CarForAssembling.h"

namespace Gameplay {

using Common::Localization::StringTransformations;
using Common::Localization::TranslationDefaults;
using WorkshopUi::FillPlaceholder;
using WorkshopUi::PartDisplayName;
using WorkshopUi::WorkshopText;

// Health exactly at the threshold still counts as needing work.
bool WorkshopGuide::NeedsWork(const Part& part) const {
    return part.Health <= GameConfig::PART_NEEDS_FIXING_THRESHOLD;
}

// Looks only at the first broken part of the job. Once the part fitted in that slot is above the
// fixing threshold this turns null, and the tutorial's pointing and wrong-place texts stop with
// it.
Part* WorkshopGuide::TutorialTarget() const {
    const Job* job = overview.job();
    CarForAssembling* car = overview.car();
    if (!overview.IsTutorialJob() || job == nullptr || car == nullptr || job->brokenCarParts.empty())
        return nullptr;
    PartGroup* group = car->FindGroup(job->brokenCarParts.front().groupName);
    Part* part = group != nullptr ? car->ShownPart(*group) : nullptr;
    return part != nullptr && NeedsWork(*part) ? part : nullptr;
}

// Names the target's part type, not the single part; empty when there is no target.
std::string WorkshopGuide::TutorialAreaName() const {
    Part* target = TutorialTarget();
    auto* parts = GameConfig::partsConfig.Get();
    if (target == nullptr || parts == nullptr) return "";
    return NameTranslations::GetCustomNameFromTranslations(parts->GetPartGroupName(target->partType));
}

std::vector<Part*> WorkshopGuide::PointedParts() const {
    // The warning comes before the tutorial and applies in other jobs too; a part no longer shown
    // is not pointed at.
    if (Part* first = overview.warningPart; first != nullptr && CarForAssembling::IsShown(*first))
        return {first};
    Part* target = TutorialTarget();
    CarForAssembling* car = overview.car();
    if (target == nullptr || car == nullptr || overview.currentSelection == target) return {};
    if (!overview.partGroupView) {
        std::vector<Part*> area;
        for (Part* part : car->PartsList)
            if (part->partType == target->partType && CarForAssembling::IsShown(*part)) area.push_back(part);
        return area;
    }
    // The player is looking at another area, so there is nothing here to pulse; HintLine gives the
    // way back.
    if (overview.currentPartType != target->partType) return {};
    // Outermost first: what is mounted on the target has to come off before it.
    Part* pointed = target;
    Part* dependent = nullptr;
    // CanUnmountPart names the part in the way through `dependent`, and the walk goes on from
    // there. If B is mounted on the target and C on B, it goes target, B, C and returns C. The
    // depth limit ends the walk even if the parts block each other in a circle.
    for (int depth = 0; depth < 64 && !car->CanUnmountPart(*pointed, &dependent) && dependent != nullptr;
         ++depth)
        pointed = dependent;
    return {pointed};
}

// Climbs the transform parents, since a mounted part hangs below the one it covers; objects that
// are no part are passed over. The tutorial target counts even before its health is revealed,
// other parts only once the player knows it.
bool WorkshopGuide::BlocksKnownWork(const Part& part) const {
    CarForAssembling* car = overview.car();
    auto* go = part.gameobject.Get();
    if (car == nullptr || go == nullptr) return false;
    const Part* target = TutorialTarget();
    for (eng::Transform* t = go->transform()->parent(); t != nullptr; t = t->parent()) {
        Part* below = car->FindPartByObject(t->gameObject());
        if (below == nullptr) continue;
        if (below == target || (overview.HealthRevealed(*below) && NeedsWork(*below))) return true;
    }
    return false;
}

// The order of the tests decides the text: a part known to be sound, then parts in the way, then
// unknown health, then repair or replacement. Each later test relies on the earlier ones having
// returned.
std::string WorkshopGuide::NextStep(const Part& part) const {
    const bool revealed = overview.HealthRevealed(part);
    if (revealed && !NeedsWork(part)) {
        if (BlocksKnownWork(part))
            return WorkshopText("tutorial.next.unmount", "点击卸载，取下它才能修下面的零件");
        return WorkshopText("tutorial.next.sound", "这个零件完好，看看别的零件吧");
    }
    // Analysing, repairing and replacing all wait for what is mounted on the part to come off.
    CarForAssembling* car = overview.car();
    Part* dependent = nullptr;
    if (car != nullptr && part.partType != Part::PartType::Body && !car->CanUnmountPart(part, &dependent) &&
        dependent != nullptr) {
        std::string name = StringTransformations::ToLower(PartDisplayName(dependent->Name));
        return FillPlaceholder(WorkshopText("tutorial.next.takeoff", "先卸载{0}，才能处理这个零件"), 0, name);
    }
    if (!revealed) return WorkshopText("tutorial.next.analyse", "点击分析，查看这个零件的状况");
    // Here the health is known and at or below the fixing threshold. From the replacing threshold
    // upwards the part can be repaired by hand; below it only a new one helps.
    if (part.Health >= GameConfig::PART_NEEDS_REPLACING_THRESHOLD)
        return WorkshopText("tutorial.next.fix", "点击修理，亲手把它修好");
    // Stock is tested before deliveries, so a spare at hand is offered even while another is on
    // its way.
    if (GlobalData::PartCount(part.Name) > 0)
        return WorkshopText("tutorial.next.fit", "库存里有新零件：点击更换把它装上");
    if (DeliveryData::HasDelivery(part.Name))
        return WorkshopText("tutorial.next.wait", "新零件正在送来，到货后点击更换装上");
    return WorkshopText("tutorial.next.order", "它坏了：点击更换，订购新零件");
}

// A selection takes precedence over the view. The area name is empty without a target, but the
// texts that use it are reached only with one.
std::string WorkshopGuide::HintLine() const {
    const Part* target = TutorialTarget();
    // Named within a sentence.
    const std::string area = StringTransformations::ToLower(TutorialAreaName());
    if (const Part* selected = overview.currentSelection) {
        if (target != nullptr && selected->partType != target->partType)
            return FillPlaceholder(WorkshopText("tutorial.wrong.part", "客户说的是{0}，不是这个零件"), 0,
                                   area);
        return NextStep(*selected);
    }
    // Comes before the prompt to tap a part, which could not be followed in an area with none
    // visible.
    if (overview.ShownAreaHasNoVisiblePart())
        return WorkshopText(TranslationDefaults::TUTORIAL_AREA_EMPTY.key,
                            TranslationDefaults::TUTORIAL_AREA_EMPTY.defaultText);
    if (overview.partGroupView) {
        // The default text holds {0} twice, and FillPlaceholder fills both.
        if (target != nullptr && overview.currentPartType != target->partType)
            return FillPlaceholder(
                WorkshopText("tutorial.wrong.area", "这里不是{0}：按返回键回到整车，再点{0}"), 0, area);
        return WorkshopText("tutorial.tap.part", "点击零件进行分析");
    }
    return WorkshopText("tutorial.tap.area", "点击区域进行分析");
}

}  // namespace Gameplay
