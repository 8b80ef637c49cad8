#pragma once
// A long list that lays out only what is in sight: its rows are placed once, one under another at the
// heights they were made with, and every row further than a screenful from the viewport is switched
// off, so the canvas neither lays out nor draws it. The parts shop's list of every part uses it.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace GameUI {

class VisibleRowsList {
public:
    // The scroll view's content (anchored to the viewport's top, stretched across it) and viewport.
    void Reset(eng::RectTransform* content, eng::RectTransform* viewport, float spacing, float padding);
    void Add(eng::GameObject* row);
    // Places the rows and makes the content as tall as they are.
    void Arrange();
    // Switches rows on and off for the current scroll position; a scroll asked for before the first
    // layout (the viewport's height unknown) is applied here.
    void ShowRowsInView();
    // Scrolls so that the row stands in the middle of the viewport, as far as the list's ends allow.
    void ScrollTo(std::size_t index);

    std::size_t size() const { return rows.size(); }
    bool IsShown(std::size_t index) const;
    float contentHeight() const { return height; }

private:
    struct Row {
        eng::Handle<eng::GameObject> object;
        float top = 0, height = 0;
    };
    float ViewportHeight() const;

    eng::Handle<eng::RectTransform> content, viewport;
    float spacing = 0, padding = 0, height = 0;
    std::vector<Row> rows;
    std::optional<std::size_t> pendingScroll;
};

}  // namespace GameUI
