#pragma once
// What the game asks of the running application: whether it plays, quitting, and the quit event.
namespace eng {

class Application {
public:
    static bool isPlaying();
    // Asks the main loop to run the quit hooks and stop after this frame.
    static void Quit();
    static bool isQuitting();
    // True in debug builds and when the game was started as a development build.
    static bool isDevelopmentBuild();
};

}  // namespace eng
