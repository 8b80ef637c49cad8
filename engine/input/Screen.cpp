#include "engine/input/Screen.h"

#include <algorithm>

namespace eng {

namespace {
int screenWidth = 1280;
int screenHeight = 720;
float screenDpi = Screen::DEFAULT_DPI;
ScreenOrientation screenOrientation = ScreenOrientation::LandscapeLeft;
}  // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}
float Screen::dpi() {
    return screenDpi;
}
ScreenOrientation Screen::orientation() {
    return screenOrientation;
}
void Screen::SetOrientation(ScreenOrientation o) {
    screenOrientation = o;
}
void Screen::SetResolution(int w, int h) {
    // A minimised window reports 0 x 0; keep the maths that divides by the size finite.
    screenWidth = std::max(w, 1);
    screenHeight = std::max(h, 1);
}
void Screen::SetDpi(float dotsPerInch) {
    screenDpi = dotsPerInch > 0 ? dotsPerInch : DEFAULT_DPI;
}

}  // namespace eng
