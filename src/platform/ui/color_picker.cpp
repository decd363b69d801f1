/*
 * Converts between RGB and HSV and runs a picker that keeps its colour in both forms, since grey
 * and black cannot give their hue back. Pointer events go through Pick(), which turns a position
 * within a part into 0..1 values for SetHsv(). Both ways of setting a colour store it, repaint the
 * square, move the handles and notify last, so a listener sees the finished state.
 * CreateColorPicker() wires the parts after adding the component, so painting and handle placement
 * skip parts that are not there yet.
 */
#include "platform/ui/color_picker.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_factory.h"

namespace rb::ui {

// The largest channel picks a third of the colour circle and the other two place the hue within
// it. For example (0.5, 0, 1) has blue largest: 0.5 / 1 + 4 = 4.5, and 4.5 / 6 is hue 0.75.
Hsv RgbToHsv(const Color& c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    Hsv out{0, mx > 0 ? d / mx : 0, mx};
    // Greys have no spread to divide by and keep hue 0.
    if (d > 0) {
        float h;
        if (mx == c.r)
            h = std::fmod((c.g - c.b) / d, 6.0f);
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2;
        else
            h = (c.r - c.g) / d + 4;
        h /= 6;
        // Reds with more blue than green come out negative: (1, 0, 0.5) gives -0.5 / 6, about
        // -0.083, which wraps to 0.917.
        out.h = h < 0 ? h + 1 : h;
    }
    return out;
}

// Splits the circle into six sectors, in each of which one channel is at v, one at p and one on a
// ramp. Hue 0.75 at full s and v gives 4.5: sector 4, f 0.5, t 0.5, so (0.5, 0, 1).
Color HsvToRgb(const Hsv& in, float alpha) {
    const float h = (in.h - std::floor(in.h)) * 6;
    const float s = std::clamp(in.s, 0.0f, 1.0f), v = std::clamp(in.v, 0.0f, 1.0f);
    // A tiny negative hue can round up to exactly 6 above; the remainder brings it back to sector
    // 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

void ColorPicker::OnCreate() {
    PaintSquare();
    UpdateHandles();
}

void ColorPicker::EnsureTextures() {
    // A texture that is already set is kept.
    if (RawImage* strip = hue.get(); strip && !strip->texture) {
        auto tex = Texture2D::Create(1, kStripTexels);
        for (int y = 0; y < kStripTexels; ++y)
            tex->SetPixel(0, y, HsvToRgb({(y + 0.5f) / kStripTexels, 1, 1}));
        // With clamping, filtering at one end does not blend in the colour of the opposite end.
        tex->wrapMode = WrapMode::Clamp;
        tex->Apply();
        strip->texture = tex;
    }
    if (RawImage* square = saturationValue.get(); square && !square->texture) {
        auto tex = Texture2D::Create(kSquareTexels, kSquareTexels);
        tex->wrapMode = WrapMode::Clamp;
        square->texture = tex;
        // No hue is -1, so the next PaintSquare() is sure to fill the new texture.
        paintedHue_ = -1;
    }
}

void ColorPicker::PaintSquare() {
    EnsureTextures();
    RawImage* square = saturationValue.get();
    // Dragging inside the square leaves the hue alone, which saves converting 64 x 64 texels on
    // each move.
    if (!square || !square->texture || paintedHue_ == hsv_.h) return;
    Texture2D& tex = *square->texture;
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x)
            tex.SetPixel(x, y,
                         HsvToRgb({hsv_.h, (x + 0.5f) / tex.width(), (y + 0.5f) / tex.height()}));
    tex.Apply();
    paintedHue_ = hsv_.h;
}

void ColorPicker::UpdateHandles() {
    if (UiRect* h = saturationValueHandle.get()) h->SetAnchor({hsv_.s, hsv_.v});
    if (UiRect* h = hueHandle.get()) h->SetAnchor({0.5f, hsv_.h});
}

void ColorPicker::Apply(const Hsv& next, bool notify) {
    const Color c = HsvToRgb(next, color_.a);
    // Compared as RGB: turning the hue of a grey moves the strip's handle and repaints the square
    // but notifies nobody.
    const bool changed = c != color_;
    hsv_ = next;
    color_ = c;
    PaintSquare();
    UpdateHandles();
    if (changed && notify) onValueChanged.Invoke(color_);
}

// Hue is clamped, not wrapped, so a drag to the top of the strip stays there at 1 instead of
// jumping to the bottom.
void ColorPicker::SetHsv(const Hsv& in, bool notify) {
    Apply(
        {std::clamp(in.h, 0.0f, 1.0f), std::clamp(in.s, 0.0f, 1.0f), std::clamp(in.v, 0.0f, 1.0f)},
        notify);
}

void ColorPicker::Set(const Color& c, bool notify) {
    Hsv next = RgbToHsv(c);
    // Grey has no hue and black no saturation: keep the picker's, so the square does not
    // jump back to red.
    if (next.s == 0 || next.v == 0) next.h = hsv_.h;
    // Setting black on a picker at (0.6, 0.8, 1) therefore leaves (0.6, 0.8, 0).
    if (next.v == 0) next.s = hsv_.s;
    const bool changed = c != color_;
    hsv_ = next;
    color_ = c;  // exactly what was asked, not its round trip through HSV
    PaintSquare();
    UpdateHandles();
    if (changed && notify) onValueChanged.Invoke(color_);
}

void ColorPicker::Pick(const PointerEventData& e, bool starting) {
    // Gives the pointer's place in a part as 0..1, or false when the part has no usable rectangle.
    // A press must lie inside; a drag is clamped to the edge.
    auto local01 = [&](const RawImage* part, Vec2& t) {
        if (!part) return false;
        auto rect = ScreenRect(part->gameObject());
        if (!rect || rect->width <= 0 || rect->height <= 0) return false;
        if (starting && !rect->Contains(e.position)) return false;
        // With a left edge at 100 and a width of 200, x 150 gives 0.25 and x 350 gives 1.
        t = {std::clamp((e.position.x - rect->x) / rect->width, 0.0f, 1.0f),
             std::clamp((e.position.y - rect->y) / rect->height, 0.0f, 1.0f)};
        return true;
    };
    Vec2 t;
    if (starting) {
        // A press outside both parts sets None, so the drag that follows changes nothing.
        dragging_ = local01(saturationValue.get(), t) ? Part::Square
                    : local01(hue.get(), t)           ? Part::Strip
                                                      : Part::None;
    }
    // A drag keeps working the part it started on, even outside it.
    if (dragging_ == Part::Square && local01(saturationValue.get(), t))
        SetHsv({hsv_.h, t.x, t.y});
    else if (dragging_ == Part::Strip && local01(hue.get(), t))
        SetHsv({t.y, hsv_.s, hsv_.v});
}

void ColorPicker::OnPointerDown(PointerEventData& e) {
    Pick(e, true);
}
void ColorPicker::OnDrag(PointerEventData& e) {
    Pick(e, false);
}
void ColorPicker::OnInitializePotentialDrag(PointerEventData& e) {
    // Without this, small movements after the press would be swallowed by the drag threshold. The
    // event system turns it on again at each press.
    e.useDragThreshold = false;
}

ColorPicker* CreateColorPicker(GameObject& parent, std::string name, Vec2 size) {
    GameObject* root = CreateUiObject(parent, std::move(name), size);
    auto* picker = root->AddComponent<ColorPicker>();
    const float gap = 12, strip = 36;
    RawImage* square = CreateRawImage(*root, "SaturationValue");
    UiRect* sr = square->gameObject().GetComponent<UiRect>();
    sr->anchorMin = {0, 0};
    sr->anchorMax = {1, 1};
    sr->pivot = {0, 0.5f};
    sr->anchoredPosition = {0, 0};
    // Leaves room for the strip and the gap: a picker 320 wide gets a square of 320 - 48 = 272.
    sr->sizeDelta = {-(strip + gap), 0};
    RawImage* hueStrip = CreateRawImage(*root, "Hue");
    UiRect* hr = hueStrip->gameObject().GetComponent<UiRect>();
    hr->anchorMin = {1, 0};
    hr->anchorMax = {1, 1};
    hr->pivot = {1, 0.5f};
    hr->anchoredPosition = {0, 0};
    hr->sizeDelta = {strip, 0};
    auto handle = [](GameObject& part, Vec2 handleSize) {
        Image* img = CreateImage(part, "Handle", handleSize, Color::White());
        img->raycastTarget = false;  // the part underneath takes the pointer
        return img->gameObject().GetComponent<UiRect>();
    };
    picker->saturationValue = square;
    picker->hue = hueStrip;
    // Each handle is a child of its part, so its anchor can take the 0..1 values directly.
    picker->saturationValueHandle = handle(square->gameObject(), {14, 14});
    picker->hueHandle = handle(hueStrip->gameObject(), {strip + 8, 6});
    picker->SetHsv(picker->hsv(), false);  // paints the parts now that they are wired
    return picker;
}

}  // namespace rb::ui
