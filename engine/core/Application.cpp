/*
 * Static access to the current Runtime that also gives an answer when there is none.
 */
#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

namespace eng {

bool Application::isPlaying() {
    return Runtime::TryCurrent() != nullptr;
}
void Application::Quit() {
    if (auto* r = Runtime::TryCurrent()) r->RequestQuit();
}
// Without a runtime this is true, the opposite default to the other queries.
bool Application::isQuitting() {
    auto* r = Runtime::TryCurrent();
    return r == nullptr || r->isQuitting();
}
bool Application::isDevelopmentBuild() {
    auto* r = Runtime::TryCurrent();
    return r != nullptr && r->isDevelopmentBuild();
}

}  // namespace eng
