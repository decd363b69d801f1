#pragma once
// A one-line text input. Selecting it (pointer down, or SetSelectedGameObject) starts
// editing; typed text arrives through ProcessTextInput / DeleteBackward while it is
// focused. onValueChanged runs on every change of the text, onEndEdit with the final
// text when editing ends (Submit, deselection, or deactivation while focused).
// The label `textComponent` shows the text; `placeholder` is shown while it is empty.

#include <string>
#include <string_view>

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace rb::ui {

class InputField : public Selectable {
    RB_CLASS(InputField)
  public:
    InputField() {
        onValueChanged.SetOwner(this, "onValueChanged");
        onEndEdit.SetOwner(this, "onEndEdit");
    }

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // in code points; 0 for none
    UiEventString onValueChanged;
    UiEventString onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit. Notifies onValueChanged when the text changes.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing: onEndEdit runs if it was focused.
    void DeactivateInputField();
    // Enter: ends editing.
    void Submit() { DeactivateInputField(); }
    // Typed UTF-8 text, appended while focused; false when not focused.
    bool ProcessTextInput(std::string_view utf8);
    // Backspace: removes the last code point while focused.
    bool DeleteBackward();

    void OnSelect(EventSystem& eventSystem) override;
    void OnDeselect(EventSystem& eventSystem) override;

  protected:
    void OnActivate() override { UpdateLabel(); }
    void OnDeactivate() override;

  private:
    void Set(std::string_view text, bool notify);
    void UpdateLabel();

    std::string text_;
    bool focused_ = false;
};

}  // namespace rb::ui
