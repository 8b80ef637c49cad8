#pragma once
// The ad context of a screen: which set of ad rules applies to an ad opportunity on it. Screens
// name their context through StateToStringId and ask the requirements modules with that id.
#include <string>

class State;

namespace Common::Managers {

class AdsContext {
public:
    enum class ContextType { UNDEFINED = 0, GARAGE = 1, TITLE = 2 };

    // Exact type match: a screen derived from the title screen is not the title screen.
    static ContextType StateToContextType(const State* state);
    static std::string ContextTypeToStringId(ContextType type);
    static std::string StateToStringId(const State* state);
};

}  // namespace Common::Managers
