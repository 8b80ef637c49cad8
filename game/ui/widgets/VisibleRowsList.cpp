/*
 * Keeps a column of rows with their tops and heights, and switches each on or off by its distance
 * from the scroll position. The calls go in order: Reset, Add for each row, Arrange, then
 * ShowRowsInView whenever the scroll position changes. ScrollTo stores its request and lets
 * ShowRowsInView apply it.
 */
#include "game/ui/widgets/VisibleRowsList.h"

#include <algorithm>

namespace GameUI {

void VisibleRowsList::Reset(eng::RectTransform* contentRect, eng::RectTransform* viewportRect,
                            float rowSpacing, float listPadding) {
    content = contentRect;
    viewport = viewportRect;
    spacing = rowSpacing;
    padding = listPadding;
    height = 0;
    rows.clear();
    pendingScroll.reset();
}

void VisibleRowsList::Add(eng::GameObject* row) {
    auto* rt = row != nullptr ? dynamic_cast<eng::RectTransform*>(row->transform()) : nullptr;
    if (rt == nullptr) return;
    // The height is taken once, here; Arrange writes it back to the row, so arranging again gives
    // the same layout.
    rows.push_back({row, 0, rt->sizeDelta().y});
}

void VisibleRowsList::Arrange() {
    float y = padding;
    for (auto& row : rows) {
        row.top = y;
        y += row.height + spacing;
        auto* rt = row.object ? dynamic_cast<eng::RectTransform*>(row.object->transform()) : nullptr;
        // A row whose object is gone keeps its space, since y has already moved past it.
        if (rt == nullptr) continue;
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetAnchoredPosition({0, -row.top});
        rt->SetSizeDelta({-2 * padding, row.height});
    }
    // Takes off the spacing after the last row and adds the bottom padding. Rows of 100 and 50
    // with spacing 5 and padding 10 have tops 10 and 115 and a total of 175.
    height = rows.empty() ? 0 : y - spacing + padding;
    if (auto* c = content.Get()) c->SetSizeDelta({c->sizeDelta().x, height});
}

float VisibleRowsList::ViewportHeight() const {
    auto* v = viewport.Get();
    return v != nullptr ? v->rect().height : 0;
}

void VisibleRowsList::ScrollTo(std::size_t index) {
    pendingScroll = index;
    ShowRowsInView();
}

void VisibleRowsList::ShowRowsInView() {
    auto* c = content.Get();
    if (c == nullptr) return;
    const float view = ViewportHeight();
    if (pendingScroll && view > 0) {
        if (*pendingScroll < rows.size()) {
            const Row& row = rows[*pendingScroll];
            // A row of 100 at top 2000 in a view of 1000 scrolls to 1550, leaving 450 above and
            // below it.
            float top = row.top - (view - row.height) / 2;
            top = std::clamp(top, 0.0f, std::max(0.0f, height - view));
            c->SetAnchoredPosition({c->anchoredPosition().x, top});
        }
        // An index beyond the rows is dropped here too, without scrolling.
        pendingScroll.reset();
    }
    // Before the first layout the viewport has no height yet: a screenful of a tall phone is shown.
    const float shown = view > 0 ? view : 2400;
    // One screenful is kept on either side: with a view of 1000 scrolled to 3000, rows that
    // overlap 2000 to 5000 are on.
    const float from = c->anchoredPosition().y - shown, to = c->anchoredPosition().y + 2 * shown;
    for (auto& row : rows) {
        auto* go = row.object.Get();
        if (go == nullptr) continue;
        bool inView = row.top < to && row.top + row.height > from;
        if (go->activeSelf() != inView) go->SetActive(inView);
    }
}

bool VisibleRowsList::IsShown(std::size_t index) const {
    auto* go = index < rows.size() ? rows[index].object.Get() : nullptr;
    return go != nullptr && go->activeSelf();
}

}  // namespace GameUI
