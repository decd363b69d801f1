#pragma once
// SVImageControl: the saturation-value square of ColourPickerControl. A press or a
// drag on it moves the marker there and sets saturation (left to right) and value
// (bottom to top); the marker turns black over bright colours and white over dark.

#include "garage/paint/colour_picker_control.h"
#include "platform/core/behaviour.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_rect.h"

namespace rb {

class SVImageControl : public Behaviour, public ui::DragHandler, public ui::PointerClickHandler {
    RB_CLASS(SVImageControl)
  public:
    Ref<ui::Image> pickerImage;  // set in the scene

    void OnDrag(ui::PointerEventData& eventData) override;
    void OnPointerClick(ui::PointerEventData& eventData) override;
    // The pick at a screen point, as a press there gives.
    void UpdateColour(Vec2 screenPosition);

  protected:
    void OnCreate() override;

  private:
    Ref<ui::RawImage> SVimage;
    Ref<ColourPickerControl> CC;
    Ref<ui::UiRect> rectTransform;
    Ref<ui::UiRect> pickerTransform;
};

}  // namespace rb
