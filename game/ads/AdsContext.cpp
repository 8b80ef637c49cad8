#include "game/ads/AdsContext.h"

#include <typeinfo>

#include "engine/core/TypeName.h"
#include "game/core/State.h"

namespace Common::Managers {

AdsContext::ContextType AdsContext::StateToContextType(const State* state) {
    if (state == nullptr) return ContextType::UNDEFINED;
    // By the screen's own type name, so that the ad layer needs none of the screens' headers.
    const std::string name = eng::ShortTypeName(typeid(*state));
    if (name == "GarageState") return ContextType::GARAGE;
    if (name == "TitleState") return ContextType::TITLE;
    return ContextType::UNDEFINED;
}

std::string AdsContext::ContextTypeToStringId(ContextType type) {
    switch (type) {
        case ContextType::GARAGE:
            return "garage";
        case ContextType::TITLE:
            return "title";
        case ContextType::UNDEFINED:
            break;
    }
    return "undefined";
}

std::string AdsContext::StateToStringId(const State* state) {
    return ContextTypeToStringId(StateToContextType(state));
}

}  // namespace Common::Managers
