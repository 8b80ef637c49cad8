/*
 * Checks a connector's references and throws at the first null, naming the connector's own derived
 * type.
 */
#include "game/screens/kit/UIConnector.h"

#include <stdexcept>

#include "engine/core/TypeName.h"

void UIConnector::AssertNotNull(std::initializer_list<const void*> objects) const {
    for (const void* o : objects)
        if (o == nullptr)
            throw std::runtime_error("All params in " + eng::TypeName(typeid(*this)) + " has to be filled!");
}
