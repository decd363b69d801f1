/*
 * Edits a UTF-8 string for a one-line field. Typing, deletion and direct assignment all go through
 * Set, which applies the limit, drops changes that alter nothing, refreshes the label and then
 * notifies. Focus gates only typing and deletion; selection starts it, and deselection,
 * deactivation or submitting ends it through DeactivateInputField.
 */
#include "platform/ui/input_field.h"

namespace rb::ui {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code points.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The first `limit` code points of `s` (all of it for limit 0).
std::string_view CutToCodePoints(std::string_view s, int limit) {
    if (limit <= 0) return s;
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // Cuts at the lead byte of the first code point over the limit: with limit 2, "aéb" is cut
        // at byte 3 and "aé" stays whole.
        if (count++ == limit) return s.substr(0, i);
    }
    return s;
}
}  // namespace

void InputField::Set(std::string_view text, bool notify) {
    text = CutToCodePoints(text, characterLimit);
    if (text == text_) return;
    // `text` may point into text_ itself (DeleteBackward passes such a view), so it must not be
    // read after this assignment.
    text_ = std::string(text);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends editing again returns early and onEndEdit
    // does not repeat.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

bool InputField::ProcessTextInput(std::string_view utf8) {
    if (!focused_) return false;
    SetText(text_ + std::string(utf8));
    return true;
}

bool InputField::DeleteBackward() {
    if (!focused_) return false;
    if (text_.empty()) return true;
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    SetText(std::string_view(text_).substr(0, end));
    return true;
}

void InputField::OnSelect(EventSystem& eventSystem) {
    Selectable::OnSelect(eventSystem);
    ActivateInputField();
}

void InputField::OnDeselect(EventSystem& eventSystem) {
    Selectable::OnDeselect(eventSystem);
    DeactivateInputField();
}

void InputField::OnDeactivate() {
    Selectable::OnDeactivate();
    DeactivateInputField();
}

}  // namespace rb::ui
