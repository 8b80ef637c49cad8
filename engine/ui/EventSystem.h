#pragma once
// The UI's one event dispatcher. Each frame it reads the touches (mouse as finger 0) and, per finger,
// raycasts the canvases front to back onto raycast-target graphics and sends pointer down, up, enter,
// exit, click and drag events. A press that moves further than the drag threshold no longer clicks.
// Typed text and keys go to the selected object.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Graphic;

class EventSystem : public Behaviour {
public:
    // Screen pixels a press may travel and still click.
    float pixelDragThreshold = 10;

    static EventSystem* current();

    // One frame of pointer input (what Update feeds from Input each frame).
    void ProcessTouches(const std::vector<Touch>& touches);
    void ProcessText(const std::vector<TextInputEvent>& text, const std::vector<KeyEvent>& keys);

    // The front-most graphic that catches a touch at the screen point, over every canvas.
    static Graphic* Raycast(vec2 screenPoint);
    bool IsPointerOverGameObject(int pointerId) const;
    const PointerEventData* pointer(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* go);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(PointerEventData& p, GameObject* hit);
    void Move(PointerEventData& p, GameObject* hit);
    void Release(PointerEventData& p, GameObject* hit, bool canceled);
    void UpdateHover(PointerEventData& p, GameObject* hit);

    std::map<int, PointerEventData> pointers;
    Handle<GameObject> selected;
};

}  // namespace eng
