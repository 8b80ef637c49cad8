#pragma once
// An editable text box: a tap starts editing (the on-screen keyboard or IME opens), typed and
// composed text goes in at the caret, backspace and delete remove characters, arrows move the caret,
// and the character limit is kept. Single-line fields end editing on return; multi-line fields take
// a line break. The placeholder shows while the field is empty.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Text;
class Image;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ITextInputHandler,
                   public IDeselectHandler {
public:
    enum class LineType { SingleLine, MultiLineNewline };

    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;  // code points; 0: no limit
    float caretBlinkRate = 0.85f;
    vec4 caretColor{0.2f, 0.2f, 0.2f, 1};

    const std::string& text() const { return value; }
    // Replaces the text (cut to the limit); the caret goes to the end.
    void SetText(std::string text);
    Text* textComponent() const { return textView.Get(); }
    void SetTextComponent(Text* t) { textView = t; }
    Graphic* placeholder() const { return placeholderView.Get(); }
    void SetPlaceholder(Graphic* g) { placeholderView = g; }

    bool isFocused() const { return focused; }
    std::size_t caretPosition() const { return caret; }
    void SetCaretPosition(std::size_t codepointIndex);
    const std::string& compositionString() const { return composition; }

    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerClick(PointerEventData& e) override;
    void OnTextInput(const TextInputEvent& e) override;
    void OnKey(const KeyEvent& e) override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Insert(std::string_view utf8);
    void Refresh();
    std::u32string Filter(std::u32string in) const;

    std::string value;
    std::size_t caret = 0;
    std::string composition;
    bool focused = false;
    double focusTime = 0;
    Handle<Text> textView;
    Handle<Graphic> placeholderView;
    Handle<Image> caretImage;
};

}  // namespace eng
