#pragma once
// A hue / saturation-value colour picker: a square whose x is saturation and y is
// value (for the current hue), and a hue strip beside it. Pressing or dragging in
// either sets the colour; onValueChanged reports every change, with the colour's
// alpha kept. The square's and the strip's textures are made in code and the square is
// repainted when the hue moves, so the picker needs no art.
//
//   ColorPicker* picker = CreateColorPicker(*panel, "BodyPaint", {320, 260});
//   picker->onValueChanged.AddListener([car](Color c) { car->SetPaint(c); });

#include "platform/render/color.h"
#include "platform/render/texture.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_rect.h"

namespace rb::ui {

using UiEventColor = UiEventT<Color>;

struct Hsv {
    float h = 0, s = 0, v = 0;  // each 0..1 (hue 1 is red again)
};
Hsv RgbToHsv(const Color& c);
Color HsvToRgb(const Hsv& hsv, float alpha = 1);

class ColorPicker : public Behaviour,
                    public PointerDownHandler,
                    public DragHandler,
                    public InitializePotentialDragHandler {
    RB_CLASS(ColorPicker)
  public:
    static constexpr int kSquareTexels = 64;
    static constexpr int kStripTexels = 128;

    ColorPicker() { onValueChanged.SetOwner(this, "onValueChanged"); }

    Ref<RawImage> saturationValue;  // the square
    Ref<RawImage> hue;              // the strip, hue growing upward
    Ref<UiRect> saturationValueHandle;
    Ref<UiRect> hueHandle;
    UiEventColor onValueChanged;

    Color color() const { return color_; }
    Hsv hsv() const { return hsv_; }
    // Notifies when the colour changes.
    void SetColor(const Color& c) { Set(c, true); }
    void SetColorWithoutNotify(const Color& c) { Set(c, false); }
    void SetHsv(const Hsv& hsv, bool notify = true);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

  protected:
    void OnCreate() override;

  private:
    enum class Part { None, Square, Strip };
    void Set(const Color& c, bool notify);
    void Apply(const Hsv& hsv, bool notify);
    void Pick(const PointerEventData& eventData, bool starting);
    // Makes the square's and the strip's textures once the parts are wired.
    void EnsureTextures();
    void PaintSquare();
    void UpdateHandles();

    Hsv hsv_{0, 1, 1};
    Color color_ = Color::Red();
    Part dragging_ = Part::None;
    float paintedHue_ = -1;
};

// The picker with its parts: "SaturationValue" (with "Handle") on the left, "Hue" (with
// "Handle") on the right, laid out in `size` canvas units.
ColorPicker* CreateColorPicker(GameObject& parent, std::string name, Vec2 size = {320, 260});

}  // namespace rb::ui
