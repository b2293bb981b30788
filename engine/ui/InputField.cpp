/*
 * Runs the editing of a one-line text, with a static pointer that lets one field at a time receive
 * input. Pointer clicks and event-system selection lead to ActivateInputField; FeedTextEvent then
 * routes SDL text to Insert and keys to KeyDown. Changes from code go through Set, and each route
 * ends in Show, which refreshes the text component and the placeholder. Every way of ending an
 * edit meets in EndEdit, which clears the focus before it raises events. Update places the caret
 * or the highlight each frame from the anchor and caret offsets.
 */
#include "engine/ui/InputField.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Engine::UI {
namespace {

// UTF-8 continuation bytes have the bits 10xxxxxx. In "é" (C3 A9), A9 & C0 gives 80, so the second
// byte starts no character.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Counts the bytes that start a character, so "aé" is 3 bytes but 2 characters.
size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += Continuation(c) ? 0 : 1;
    return n;
}

// The longest prefix of `s` holding at most `chars` characters.
std::string FirstChars(const std::string& s, size_t chars) {
    // Stops at the first byte of the character after the last one wanted, so a multi-byte
    // character is kept whole: two characters of "aéb" give 3 bytes.
    size_t i = 0, n = 0;
    while (i < s.size()) {
        if (!Continuation(static_cast<unsigned char>(s[i]))) {
            if (n == chars) break;
            ++n;
        }
        ++i;
    }
    return s.substr(0, i);
}

}  // namespace

const char* KeyboardStatusName(KeyboardStatus status) {
    switch (status) {
        case KeyboardStatus::Visible: return "Visible";
        case KeyboardStatus::Done: return "Done";
        case KeyboardStatus::Canceled: return "Canceled";
        case KeyboardStatus::LostFocus: return "LostFocus";
    }
    // Reached only by a value outside the enum.
    return "LostFocus";
}

InputField* InputField::focused_ = nullptr;

// Drops the static pointer without raising events, so FeedTextEvent cannot reach a destroyed
// field.
InputField::~InputField() {
    if (focused_ == this) focused_ = nullptr;
}

void InputField::VisitReferences(ReferenceVisitor& visit) {
    Selectable::VisitReferences(visit);
    visit(textComponent);
    visit(placeholder);
    visit(caretImage_);
    visit(selectionImage_);
}

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

// The limit is applied before the comparison, so a value that is cut down to the present text
// changes nothing and raises nothing. The event comes last, when the text, caret and display
// already agree.
void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0 && CharCount(value) > static_cast<size_t>(characterLimit))
        value = FirstChars(value, static_cast<size_t>(characterLimit));
    if (value == text_) return;
    text_ = std::move(value);
    // The old offset may lie past the end of the new text or inside one of its characters, so it
    // is clamped and then stepped back to a boundary.
    caret_ = std::min(caret_.get(), text_.size());
    while (caret_ > 0 && caret_ < text_.size() && Continuation(static_cast<unsigned char>(text_[caret_]))) --caret_;
    anchor_ = std::min(anchor_, caret_);
    Show();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

// Also drops any selection. An offset inside a character moves back to its start: in "é", 1
// becomes 0.
void InputField::SetCaretPosition(size_t pos) {
    pos = std::min(pos, text_.size());
    while (pos > 0 && pos < text_.size() && Continuation(static_cast<unsigned char>(text_[pos]))) --pos;
    caret_ = anchor_ = pos;
}

std::string InputField::SelectedText() const {
    const size_t a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    return text_.substr(a, b - a);
}

// Steps over a whole character: in "aé", Prev(3) passes the continuation byte at 2 and returns 1,
// and Next(1) returns 3.
size_t InputField::Prev(size_t pos) const {
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && Continuation(static_cast<unsigned char>(text_[pos]))) --pos;
    return pos;
}

size_t InputField::Next(size_t pos) const {
    if (pos >= text_.size()) return text_.size();
    ++pos;
    while (pos < text_.size() && Continuation(static_cast<unsigned char>(text_[pos]))) ++pos;
    return pos;
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    if (focused_ == this) return;
    // The other field must end first: its EndEdit stops SDL text input, which would undo the start
    // below if it ran later.
    if (focused_) focused_->DeactivateInputField();
    focused_ = this;
    caret_ = text_.size();
    anchor_ = 0;  // everything selected, so that typing replaces it
    blinkStart_ = Time::unscaledTime();
    // Without SDL's video subsystem the edit still starts; only the SDL call is left out.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    keyboardStatus_ = KeyboardStatus::Visible;
    onSelect.Raise(text_);
    // A handler may have ended the edit already; the keyboard is not reported visible then.
    if (focused_ == this) onTouchScreenKeyboardStatusChanged.Raise(KeyboardStatus::Visible);
}

void InputField::DeactivateInputField() { EndEdit(KeyboardStatus::LostFocus); }

// Does nothing unless this field has the focus, so DeactivateInputField may be called at any time.
// Since the focus is cleared first, a handler that deactivates the field again gets no second
// round of events.
void InputField::EndEdit(KeyboardStatus how) {
    if (focused_ != this) return;
    focused_ = nullptr;
    anchor_ = caret_;
    HideVisuals();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    keyboardStatus_ = how;
    // Copies: a handler may change the text.
    const std::string text = text_;
    onEndEdit.Raise(text);
    onDeselect.Raise(text);
    onTouchScreenKeyboardStatusChanged.Raise(how);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // The component references are plain public fields, so assigning them refreshes nothing;
    // enabling brings them in line with the text.
    Show();
}

void InputField::OnDisable() {
    // Ends the edit while the base class has not yet handled the disable, so the end events still
    // go out.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    UpdateVisuals();
}

void InputField::HideVisuals() {
    if (Image* i = caretImage_.get(); i && i->enabled()) i->SetEnabled(false);
    if (Image* i = selectionImage_.get(); i && i->enabled()) i->SetEnabled(false);
}

Image* InputField::MakeVisual(const char* name, Transform* parent) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    // With anchors and pivot at the bottom left, the anchored position is simply the offset
    // between the bottom-left corners of parent and visual.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    Image* img = go->AddComponent<Image>();
    // Otherwise the visual could take the clicks meant for the field.
    img->raycastTarget = false;
    img->SetEnabled(false);
    return img;
}

void InputField::RestartBlinkOnChange(const Text& t) {
    // The seen positions start at the largest size_t, which no caret offset equals, so the first
    // call restarts the blink.
    if (seenText_ == t.text() && seenCaret_ == caret_ && seenAnchor_ == anchor_) return;
    // Anything moved: the caret shows at once, so typing never hides it.
    blinkStart_ = Time::unscaledTime();
    seenText_ = t.text();
    seenCaret_ = caret_;
    seenAnchor_ = anchor_;
}

void InputField::UpdateVisuals() {
    Text* t = textComponent.get();
    auto* trt = t ? dynamic_cast<RectTransform*>(t->transform()) : nullptr;
    // Covers losing the focus as well as a text component that is unset, disabled or without a
    // RectTransform.
    if (!isFocused() || !trt || !t->isActiveAndEnabled()) {
        HideVisuals();
        return;
    }
    if (!caretImage_) caretImage_ = MakeVisual("Caret", trt);
    // The highlight is a sibling drawn just before the text, so the text stays on top.
    auto* parentRt = dynamic_cast<RectTransform*>(trt->parent());
    if (!selectionImage_) selectionImage_ = MakeVisual("Selection", parentRt ? static_cast<Transform*>(parentRt) : trt);
    Image* caret = caretImage_.get();
    Image* selection = selectionImage_.get();
    if (!caret || !selection) return;

    RestartBlinkOnChange(*t);
    // Placed from the text as it is drawn, so a right-to-left text has its start on the right.
    const Text::CaretPlace at = t->CaretAt(caret_);
    if (caret_ == anchor_) {
        if (selection->enabled()) selection->SetEnabled(false);
        // With a half period of 0.5, 0.3 s after the last change is on, 0.7 is off, and 1.2 wraps
        // to 0.2 and is on again.
        const bool on =
            std::fmod(Time::unscaledTime() - blinkStart_, 2.0f * caretBlinkHalfPeriod) < caretBlinkHalfPeriod;
        auto* crt = static_cast<RectTransform*>(caret->transform());
        crt->SetSizeDelta({caretWidth, at.height});
        // Centres the caret on the boundary: x 40 with width 2 covers 39 to 41.
        crt->SetAnchoredPosition({at.x - caretWidth * 0.5f, at.bottom});
        caret->SetColor(caretColor);
        if (caret->enabled() != on) caret->SetEnabled(on);
        return;
    }
    if (caret->enabled()) caret->SetEnabled(false);
    float x0 = 0.0f, x1 = 0.0f;
    // No span to draw, so a highlight left from an earlier frame is hidden.
    if (!t->SpanOf(anchor_, caret_, x0, x1)) {
        if (selection->enabled()) selection->SetEnabled(false);
        return;
    }
    const Text::CaretPlace from = t->CaretAt(std::min(anchor_, caret_));
    auto* srt = static_cast<RectTransform*>(selection->transform());
    const Rect r = trt->rect();
    Vector2 origin{0, 0};  // the text rect's bottom-left corner in the highlight's parent rect
    // The origin stays zero when the highlight is a child of the text itself, as its offsets are
    // then already relative to the text rect.
    if (selection->transform()->parent() == parentRt && parentRt) {
        if (srt->GetSiblingIndex() > trt->GetSiblingIndex()) srt->SetSiblingIndex(trt->GetSiblingIndex());
        const Vector3 lp = trt->localPosition();
        // Goes from the text's pivot to its corner, then measures from the parent's corner:
        // position 0, rect x -80 and parent minimum -100 give 20.
        origin = Vector2{lp.x + r.x, lp.y + r.y} - parentRt->rect().min();
    }
    srt->SetSizeDelta({x1 - x0, from.height});
    srt->SetAnchoredPosition({origin.x + x0, origin.y + from.bottom});
    selection->SetColor(selectionColor);
    if (!selection->enabled()) selection->SetEnabled(true);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == 0) ActivateInputField();
}
// A click and a selection may both arrive for one press; the second finds the field focused and
// returns.
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::DeleteSelection() {
    const size_t a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    std::string v = text_;
    v.erase(a, b - a);
    // Moved to the start of the removed range before Set, so the offsets also fit the shortened
    // text.
    caret_ = anchor_ = a;
    Set(std::move(v), true);
}

// Edits text_ directly instead of calling Set, so removing the selection and inserting count as
// one change. Comparing with the earlier text means that replacing a selection with the same text
// raises nothing.
void InputField::Insert(const std::string& typed) {
    if (typed.empty()) return;
    const std::string before = text_;
    if (HasSelection()) {
        const size_t a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
        std::string v = text_;
        v.erase(a, b - a);
        text_ = v;  // one notification for the whole replacement
        caret_ = anchor_ = a;
    }
    std::string add = typed;
    // A line break ends a one-line field's text.
    if (size_t nl = add.find_first_of("\r\n"); nl != std::string::npos) add.resize(nl);
    if (characterLimit > 0) {
        // With a limit of 5 and 4 characters present, pasting "abc" adds only "a". The min keeps
        // the unsigned subtraction from wrapping when the limit was lowered below the current
        // length.
        const size_t room =
            static_cast<size_t>(characterLimit) - std::min(CharCount(text_), static_cast<size_t>(characterLimit));
        add = FirstChars(add, room);
    }
    text_.insert(caret_, add);
    // The caret moves by bytes, not characters; add holds whole characters, so it lands on a
    // boundary.
    caret_ = anchor_ = caret_ + add.size();
    Show();
    if (text_ != before) onValueChanged.Raise(text_);
}

void InputField::KeyDown(const SDL_KeyboardEvent& key) {
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // KMOD_GUI is the Command key on a Mac, so the shortcuts work there too.
    const bool ctrl = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    auto moveTo = [&](size_t pos) {
        caret_ = pos;
        // With shift the anchor stays put, which extends the selection.
        if (!shift) anchor_ = pos;
    };
    switch (key.keysym.sym) {
        case SDLK_LEFT:
        case SDLK_RIGHT: {
            // Arrows move the way they point: in a right-to-left text, left reads on.
            const Text* t = textComponent.get();
            const bool forward = (key.keysym.sym == SDLK_RIGHT) != (t && t->isRightToLeft());
            // Without shift, an arrow first collapses a selection to the edge it points at, rather
            // than moving one character on.
            if (!shift && HasSelection())
                moveTo(forward ? std::max(anchor_, caret_) : std::min(anchor_, caret_));
            else
                moveTo(forward ? Next(caret_) : Prev(caret_));
            break;
        }
        case SDLK_HOME: moveTo(0); break;
        case SDLK_END: moveTo(text_.size()); break;
        case SDLK_BACKSPACE:
            // Widens an empty selection by one character so both cases share DeleteSelection. At
            // offset 0, Prev returns 0, the selection stays empty and nothing is removed.
            if (!HasSelection()) anchor_ = Prev(caret_);
            if (HasSelection()) DeleteSelection();
            break;
        case SDLK_DELETE:
            if (!HasSelection()) anchor_ = Next(caret_);
            if (HasSelection()) DeleteSelection();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE: {
            // Ended first, so deselecting below finds nothing left to end.
            EndEdit(key.keysym.sym == SDLK_ESCAPE ? KeyboardStatus::Canceled : KeyboardStatus::Done);
            if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
                es->SetSelectedGameObject(nullptr);
            break;
        }
        case SDLK_a:
            // Without ctrl, letter keys do nothing here: their text arrives as SDL_TEXTINPUT.
            if (ctrl) {
                anchor_ = 0;
                caret_ = text_.size();
            }
            break;
        case SDLK_c:
        case SDLK_x:
            if (ctrl && HasSelection()) {
                SDL_SetClipboardText(SelectedText().c_str());
                if (key.keysym.sym == SDLK_x) DeleteSelection();
            }
            break;
        case SDLK_v:
            if (ctrl && SDL_HasClipboardText()) {
                char* clip = SDL_GetClipboardText();
                // Copied before the free, since SDL hands over a buffer the caller must release;
                // null becomes an empty string, which Insert ignores.
                std::string pasted = clip ? clip : "";
                SDL_free(clip);
                Insert(pasted);
            }
            break;
        default: break;
    }
}

void InputField::FeedTextEvent(const SDL_Event& event) {
    InputField* f = focused_;
    // A focused field that is disabled or not interactable ignores the event but keeps its focus.
    if (!f || !f->isActiveAndEnabled() || !f->IsInteractable()) return;
    if (event.type == SDL_TEXTINPUT) {
        f->Insert(event.text.text);
    } else if (event.type == SDL_KEYDOWN) {
        f->KeyDown(event.key);
    }
}

}  // namespace Engine::UI
