#pragma once
// Tells the player, once on screen, when progress stops being saved (the store is read-only, the disk
// refuses writes, the store cannot be opened) and when it is saved again: a small plate at the top of
// the screen for a few seconds that takes no taps. It lives in the main scene and watches the store.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/platform/Prefs.h"

namespace Common::Localization {
class TranslateText;
}

class StoreNotice final : public eng::Behaviour {
public:
    static constexpr double SHOWN_SECONDS = 6.0;

    struct Notice {
        const char* key;          // translation key
        const char* defaultText;  // Chinese
    };
    // The notice for a store state, or null when the state needs none.
    static const Notice* NoticeFor(eng::PrefsState state);
    // The key of the notice on screen now, or empty.
    const std::string& shownKey() const { return shown; }

protected:
    void Update() override;

private:
    void Show(const Notice& notice);
    void Hide();

    int toldFaults = 0;
    eng::PrefsState toldState = eng::PrefsState::Saving;
    double hideAt = 0;
    std::string shown;
    eng::Handle<eng::GameObject> canvas;
    eng::Handle<Common::Localization::TranslateText> message;
};
