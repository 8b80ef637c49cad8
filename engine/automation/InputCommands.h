#pragma once
// The automation commands that touch the screen and photograph it: `tap X Y` (answering which element,
// if any, the touch went to), `touch down|move|up ID X Y`, `drag X1 Y1 X2 Y2 FRAMES` and
// `screenshot FILE`. Each touch command runs the frames it needs, so that the game has seen the touch
// when it answers.
namespace eng {

class AutomationDriver;
class Renderer;

class InputCommands {
public:
    static void Register(AutomationDriver& driver, Renderer& renderer);
};

}  // namespace eng
