#pragma once
// A one-line text entry. Pressing it focuses it and starts SDL text input; typed text arrives
// through FeedTextEvent (the main loop hands it every SDL event). Keys: left/right move the
// caret the way they point (in a right-to-left text too), home/end to the ends (with shift
// they extend the selection), backspace and delete remove, ctrl+a selects all,
// ctrl+c/ctrl+x/ctrl+v use the clipboard, return ends the edit. The placeholder shows while
// the text is empty. Positions are byte offsets into the UTF-8 text, always on a character
// boundary. While focused it draws a blinking caret, or a tint behind the selected text, both
// placed from the text as drawn (a right-to-left text starts on the right).
//
// A phone edits through an on-screen keyboard that reports its status. A desktop's keyboard is
// always there, so the field stands in for it: the keyboard is visible for as long as the field
// is edited, and only when the edit ends does it report how (done, cancelled or focus lost).
#include <SDL.h>

#include <string>

#include "engine/core/PerInstance.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine::UI {

class Graphic;
class Image;
class Text;

enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };
const char* KeyboardStatusName(KeyboardStatus status);

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
    ENGINE_COMPONENT(InputField)
public:
    InputField() = default;
    ~InputField() override;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // Characters (not bytes); 0 is no limit.
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // The edit starts and stops (a tap, selection by the event system, or code), with the text.
    Event<const std::string&> onSelect;
    Event<const std::string&> onDeselect;
    Event<KeyboardStatus> onTouchScreenKeyboardStatusChanged;
    Color caretColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    float caretWidth = 2.0f;
    Color selectionColor = Color(0.66f, 0.81f, 1.0f, 0.75f);
    // Seconds the caret stays on, then off (unscaled time).
    float caretBlinkHalfPeriod = 0.5f;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_ == this; }
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* focused() { return focused_; }
    // Visible while this field is edited; afterwards how its last edit ended.
    KeyboardStatus touchScreenKeyboardStatus() const { return keyboardStatus_; }

    size_t caretPosition() const { return caret_; }
    void SetCaretPosition(size_t pos);
    // The selected range is between the anchor and the caret.
    size_t selectionAnchor() const { return anchor_; }
    std::string SelectedText() const;

    // Text input and keys for the focused field.
    static void FeedTextEvent(const SDL_Event& event);

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void VisitReferences(ReferenceVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Set(std::string value, bool notify);
    void EndEdit(KeyboardStatus how);
    void Insert(const std::string& typed);
    void DeleteSelection();
    bool HasSelection() const { return anchor_ != caret_; }
    size_t Prev(size_t pos) const;
    size_t Next(size_t pos) const;
    void KeyDown(const SDL_KeyboardEvent& key);
    void Show();
    void UpdateVisuals();
    void HideVisuals();
    Image* MakeVisual(const char* name, Transform* parent);
    // Restarts the blink when the text or the positions changed.
    void RestartBlinkOnChange(const Text& t);

    static InputField* focused_;
    std::string text_;
    Engine::PerInstance<size_t> caret_{0};
    Engine::PerInstance<size_t> anchor_{0};
    Engine::PerInstance<KeyboardStatus> keyboardStatus_{KeyboardStatus::LostFocus};

    Ref<Image> caretImage_;
    Ref<Image> selectionImage_;
    Engine::PerInstance<float> blinkStart_{0.0f};
    Engine::PerInstance<std::string> seenText_;
    Engine::PerInstance<size_t> seenCaret_{~size_t{0}};
    Engine::PerInstance<size_t> seenAnchor_{~size_t{0}};
};

}  // namespace Engine::UI
