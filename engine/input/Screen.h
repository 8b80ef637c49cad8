#pragma once
// The screen the game is shown on: size in pixels, dots per inch, and the orientation the game asks for.
// The window (or the headless --screen setting) sets the size; on a desktop the orientation setting
// only records the wish, a phone build turns the display.
namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    static int width();
    static int height();
    // Headless and when the display does not say: 160, a phone's baseline density.
    static float dpi();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);

    // For the engine (window size changes, --screen) and tests.
    static void SetResolution(int width, int height);
    static void SetDpi(float dotsPerInch);

    static constexpr float DEFAULT_DPI = 160.0f;

    // Which orientations automatic rotation may turn to (all by default).
    struct Autorotation {
        bool portrait = true;
        bool portraitUpsideDown = true;
        bool landscapeLeft = true;
        bool landscapeRight = true;
    };
    static Autorotation autorotation();
    static void SetAutorotation(Autorotation allowed);
};

}  // namespace eng
