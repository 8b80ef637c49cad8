// Text colours against what they are drawn on, from the palette the layouts use: each pair must keep
// the contrast ratio of accessibility guidelines (4.5:1 for body text), computed from relative
// luminance, with a translucent backing blended over the worst thing that can show through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ui/UiKit.h"
#include "game/ui/ColorManager.h"

namespace {
using namespace content::ui::palette;
using Common::Managers::ColorManager;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(eng::vec4 c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
double Contrast(eng::vec4 a, eng::vec4 b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// A translucent colour over an opaque one.
eng::vec4 Over(eng::vec4 top, eng::vec4 below) {
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1};
}

const eng::vec4 kWhite{1, 1, 1, 1};

struct Pair {
    std::string what;
    eng::vec4 text, background;
};

TEST(PaletteContrast, BodyTextReadsAtFourAndAHalfToOne) {
    const eng::vec4 red = ColorManager().GetColorForCategory(ColorManager::ColorCategory::FONT_COLOR_RED);
    const Pair pairs[] = {
        {"titles on the menu wall", kLightText, kBackdrop},
        {"text on panels", kText, kPanel},
        {"captions on main buttons", kText, kMain},
        {"captions on secondary buttons", kText, kSecondary},
        {"captions on highlight buttons", kText, kHighlight},
        {"success heading on a panel", kGoodStrong, kPanel},
        {"failure heading on a panel", kBadStrong, kPanel},
        {"owned badge", kLightText, kGoodStrong},
        {"lock reason badge", kLightText, kBadStrong},
        {"hint on a veil over a white wall", kLightText, Over(kVeil, kWhite)},
        {"low health figure on its black chip", red, {0, 0, 0, 1}},
    };
    for (const Pair& p : pairs) EXPECT_GE(Contrast(p.text, p.background), 4.5) << p.what;
}

TEST(PaletteContrast, RatioRunsFromOneToTwentyOne) {
    EXPECT_NEAR(Contrast(kWhite, {0, 0, 0, 1}), 21.0, 1e-9);
    EXPECT_NEAR(Contrast({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0, 1e-9);
    EXPECT_NEAR(Contrast(kText, kPanel), Contrast(kPanel, kText), 1e-12) << "order does not matter";
}

}  // namespace
