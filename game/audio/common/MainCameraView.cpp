#include "game/audio/common/MainCameraView.h"

namespace Common::Audio {

namespace {
MainCameraView::Provider& CurrentProvider() {
    static MainCameraView::Provider provider;
    return provider;
}
}  // namespace

std::optional<MainCameraView> MainCameraView::Find() {
    auto& provider = CurrentProvider();
    if (!provider) return std::nullopt;
    return provider();
}

void MainCameraView::SetProvider(Provider provider) {
    CurrentProvider() = std::move(provider);
}

}  // namespace Common::Audio
