#pragma once
// The root behaviour of a screen's UI template. A screen's own connector holds references to its
// controls and the callbacks its buttons call; the screen fills the callbacks in when it starts.
#include <initializer_list>
#include <string>

#include "engine/core/Behaviour.h"

class UIConnector : public eng::Behaviour {
public:
    // Throws when any authored reference is missing.
    void AssertNotNull(std::initializer_list<const void*> objects) const;
};
