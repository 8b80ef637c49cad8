#include "engine/render/OverlayPasses.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<overlay::Entry>& Entries() {
    static std::vector<overlay::Entry> entries;
    return entries;
}
std::uint64_t nextToken = 1;
}  // namespace

std::uint64_t Renderer::AddOverlayPass(int order, OverlayPass pass, OverlayCover cover) {
    auto& e = Entries();
    std::uint64_t token = nextToken++;
    // Insert after every pass of the same or lower order, so equal orders keep the order they came in.
    auto at = std::upper_bound(e.begin(), e.end(), order,
                               [](int o, const overlay::Entry& entry) { return o < entry.order; });
    e.insert(at, {token, order, std::move(pass), std::move(cover)});
    return token;
}

void Renderer::RemoveOverlayPass(std::uint64_t token) {
    std::erase_if(Entries(), [token](const overlay::Entry& entry) { return entry.token == token; });
}

std::vector<overlay::Entry> overlay::Snapshot() {
    return Entries();
}

}  // namespace eng
