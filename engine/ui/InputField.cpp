/*
 * Edits a UTF-8 string from text and key events and draws it with a blinking caret. The caret
 * counts code points, not bytes, so edits decode the value, change it and encode it again. Text
 * still being composed is held apart from the value, and Refresh joins the two for display. Events
 * are ignored until ActivateInputField gives the field focus, and DeactivateInputField ends the
 * edit and reports the value.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace eng {

void InputField::Awake() {
    Selectable::Awake();
    // A text view assigned beforehand is kept; the search among the children is only a fallback.
    if (!textView) textView = gameObject()->GetComponentInChildren<Text>(true);
    Refresh();
}

void InputField::OnDisable() {
    // Ends the edit before the base class is disabled, so text input stops and onEndEdit still
    // fires.
    if (focused) DeactivateInputField();
    Selectable::OnDisable();
}

std::u32string InputField::Filter(std::u32string in) const {
    // Control characters never go in; a single-line field takes line breaks as nothing.
    std::erase_if(in, [this](char32_t c) {
        // Tabs and carriage returns fall under the test below, so "\r\n" enters a multi-line field
        // as "\n".
        if (c == U'\n') return lineType == LineType::SingleLine;
        return c < 0x20 || c == 0x7F;
    });
    return in;
}

void InputField::SetText(std::string text) {
    std::u32string cps = Filter(TextLayout::DecodeUtf8(text));
    // The limit counts code points after filtering, so removed characters use up none of it.
    if (characterLimit > 0 && cps.size() > static_cast<std::size_t>(characterLimit))
        cps.resize(characterLimit);
    std::string clean = TextLayout::EncodeUtf8(cps);
    caret = cps.size();
    // Compares the cleaned text: with a limit of 3 and a value of "abc", setting "abcd" raises no
    // change event, though the caret still moves to the end.
    if (clean == value) {
        Refresh();
        return;
    }
    value = std::move(clean);
    Refresh();
    onValueChanged.Invoke(value);
}

void InputField::SetCaretPosition(std::size_t i) {
    caret = std::min(i, TextLayout::DecodeUtf8(value).size());
    // Restarting the blink phase makes the caret visible right after it moves.
    focusTime = Time::realtimeSinceStartupAsDouble();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    if (focused) return;
    focused = true;
    caret = TextLayout::DecodeUtf8(value).size();
    focusTime = Time::realtimeSinceStartupAsDouble();
    Input::StartTextInput();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the selection is dropped and listeners run, so an OnDeselect arriving from
    // that call returns at the guard above and onEndEdit fires once.
    focused = false;
    composition.clear();
    Input::StopTextInput();
    if (auto* es = EventSystem::current(); es != nullptr && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Invoke(value);
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::Insert(std::string_view utf8) {
    std::u32string cps = TextLayout::DecodeUtf8(value);
    std::u32string add = Filter(TextLayout::DecodeUtf8(utf8));
    if (characterLimit > 0) {
        // With a limit of 10 and 8 code points present, 2 more fit and the rest of the insertion
        // is cut. A value already at or over the limit gives 0, since the unsigned subtraction
        // would wrap.
        std::size_t room =
            cps.size() >= static_cast<std::size_t>(characterLimit) ? 0 : characterLimit - cps.size();
        if (add.size() > room) add.resize(room);
    }
    if (add.empty()) return;
    caret = std::min(caret, cps.size());
    cps.insert(caret, add);
    caret += add.size();
    value = TextLayout::EncodeUtf8(cps);
    focusTime = Time::realtimeSinceStartupAsDouble();
    Refresh();
    onValueChanged.Invoke(value);
}

void InputField::OnTextInput(const TextInputEvent& e) {
    if (!focused) return;
    if (e.kind == TextInputEvent::Kind::Composition) {
        composition = e.text;
        Refresh();
        return;
    }
    composition.clear();
    Insert(e.text);
    // Insert returns early when filtering or the limit leaves nothing to add; this refresh then
    // still removes the finished composition from view.
    Refresh();
}

void InputField::OnKey(const KeyEvent& e) {
    if (!focused || !e.down) return;
    // While the IME composes, editing keys belong to it.
    if (!composition.empty()) return;
    std::u32string cps = TextLayout::DecodeUtf8(value);
    caret = std::min(caret, cps.size());
    bool changed = false;
    switch (e.key) {
        case KeyCode::Backspace:
            if (caret > 0) {
                cps.erase(caret - 1, 1);
                --caret;
                changed = true;
            }
            break;
        case KeyCode::Delete:
            if (caret < cps.size()) {
                cps.erase(caret, 1);
                changed = true;
            }
            break;
        case KeyCode::LeftArrow:
            if (caret > 0) --caret;
            break;
        case KeyCode::RightArrow:
            if (caret < cps.size()) ++caret;
            break;
        case KeyCode::Home:
            caret = 0;
            break;
        case KeyCode::End:
            caret = cps.size();
            break;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            if (lineType == LineType::MultiLineNewline) {
                // Insert decodes and stores the value itself, so the return below must skip the
                // write-back of cps, which no longer matches.
                Insert("\n");
            } else {
                DeactivateInputField();
            }
            return;
        case KeyCode::Escape:
            DeactivateInputField();
            return;
        default:
            // Other keys neither restart the blink nor refresh the text.
            return;
    }
    focusTime = Time::realtimeSinceStartupAsDouble();
    if (changed) {
        value = TextLayout::EncodeUtf8(cps);
        Refresh();
        onValueChanged.Invoke(value);
    } else {
        Refresh();
    }
}

// The placeholder hides as soon as a composition starts, even with an empty value. The composition
// is spliced in at the caret for display only: "abcd" with the caret at 2 and "x" composing shows
// "abxcd", while the value stays "abcd".
void InputField::Refresh() {
    bool empty = value.empty() && composition.empty();
    if (auto* p = placeholderView.Get()) p->gameObject()->SetActive(empty);
    if (auto* t = textView.Get()) {
        if (composition.empty()) {
            t->SetText(value);
        } else {
            std::u32string cps = TextLayout::DecodeUtf8(value);
            std::size_t at = std::min(caret, cps.size());
            t->SetText(TextLayout::EncodeUtf8(cps.substr(0, at)) + composition +
                       TextLayout::EncodeUtf8(cps.substr(at)));
        }
    }
}

void InputField::LateUpdate() {
    Selectable::Update();
    Text* t = textView.Get();
    if (t == nullptr) return;
    // The caret is created on the first pass that has a text view, as a child of that text and
    // left out of its layout.
    if (!caretImage) {
        auto* go = GameObject::Create<RectTransform>("Caret", t->transform());
        auto* img = go->AddComponent<Image>();
        img->raycastTarget = false;
        go->AddComponent<LayoutElement>()->ignoreLayout = true;
        caretImage = img;
    }
    if (focused) {
        // Sent on each pass while focused, so the input rectangle follows a field that moves or
        // turns.
        UiRect box = t->rectTransform()->turnedScreenBounds();
        Input::SetTextInputRect({box.x, box.y, box.width, box.height});
    }
    Image* img = caretImage.Get();
    double since = Time::realtimeSinceStartupAsDouble() - focusTime;
    // At a rate of 2 the caret shows for 0.25 s and hides for 0.25 s; a rate of zero or less keeps
    // it steady.
    bool blinkOn = caretBlinkRate <= 0 || std::fmod(since * caretBlinkRate, 1.0) < 0.5;
    bool show = focused && blinkOn;
    if (img->gameObject()->activeSelf() != show) img->gameObject()->SetActive(show);
    if (!show) return;
    img->color = caretColor;
    auto* trt = t->rectTransform();
    auto* crt = img->rectTransform();
    // Puts the caret after the composing text: caret 2 with 3 composed code points gives index 5
    // in the displayed string.
    std::size_t index = caret + TextLayout::DecodeUtf8(composition).size();
    vec2 at = t->CaretPosition(index);
    // The floor keeps the divisions below finite when the text is scaled to nothing.
    vec2 scale = glm::max(glm::abs(trt->screenScale()), vec2(1e-6f));
    UiRect box = trt->screenRect();
    crt->SetAnchors({0, 0}, {0, 0});
    crt->SetPivot({0, 0});
    // Turns screen pixels into the text's own units, measured from its lower-left corner: 60
    // pixels at scale 2 become 30 units.
    crt->SetAnchoredPosition((at - box.min()) / scale);
    // The width is 2 screen pixels but at least 1.5 units, so at scale 2 it is 1.5 units, or 3
    // pixels.
    crt->SetSizeDelta({std::max(2.0f / scale.x, 1.5f), t->lineHeightPixels() / scale.y});
}

}  // namespace eng
