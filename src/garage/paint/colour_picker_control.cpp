/*
 * Keeps one colour as hue, saturation and value, and draws it in a hue strip, a saturation and
 * value square and an output swatch. The slider changes the hue, SetSV the other two, and the hex
 * field all three. Each path ends in UpdateOutputImage, which refreshes the swatch, the hex digits
 * and the target material from the shared state.
 */
#include "garage/paint/colour_picker_control.h"

#include "garage/custom/html_color.h"
#include "garage/paint/color_hex.h"
#include "platform/core/bindings.h"
#include "platform/core/math.h"
#include "platform/ui/color_picker.h"

namespace rb {

RB_CLASS_DEF(ColourPickerControl)
RB_BINDABLE(ColourPickerControl, UpdateSVImage);
RB_BINDABLE(ColourPickerControl, OnTextInput);

namespace {

std::shared_ptr<Texture2D> MakeTexture(const char* name, int w, int h) {
    auto t = Texture2D::Create(w, h);
    t->name = name;
    // Clamping keeps the opposite edges from blending into each other where the image is sampled
    // at its border.
    t->wrapMode = WrapMode::Clamp;
    return t;
}

}  // namespace

// The order matters: the hue is set first because the square is drawn with it, and the square's
// step sets the saturation and value that the output swatch reads.
void ColourPickerControl::OnFirstFrame() {
    CreateHueImage();
    CreateSVImage();
    CreateOutputImage();
    UpdateOutputImage();
}

// Row 8 has hue 8 / 16 = 0.5. The last row has 15 / 16, just short of 1, where the hue circle
// would come back to red.
void ColourPickerControl::CreateHueImage() {
    hueTexture = MakeTexture("HueTexture", 1, 16);
    // Full brightness: a strip at value 0.05 draws nearly black and shows no hue at all.
    for (int y = 0; y < hueTexture->height(); ++y)
        hueTexture->SetPixel(0, y, ui::HsvToRgb({static_cast<float>(y) / 16.0f, 1, 1}));
    hueTexture->Apply();
    currentHue = 0;
    if (hueImage) hueImage->texture = hueTexture;
}

// Saturation grows with x and value with y, so the bottom row is black and pixel (8, 8) has 0.5 of
// each.
void ColourPickerControl::CreateSVImage() {
    svTexture = MakeTexture("SatValTexture", 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            svTexture->SetPixel(x, y,
                                ui::HsvToRgb({currentHue, static_cast<float>(x) / 16.0f,
                                              static_cast<float>(y) / 16.0f}));
    svTexture->Apply();
    // The colour under the square's marker, which starts at the top-left corner: no
    // saturation, full value, white. Starting at black would show 000000 beside a
    // marker on white (and blacken the mesh as soon as the mixer opens).
    currentsat = 0;
    currentval = 1;
    if (satValImage) satValImage->texture = svTexture;
}

void ColourPickerControl::CreateOutputImage() {
    outputTexture = MakeTexture("OutputTexture", 1, 16);
    const Color c = ui::HsvToRgb({currentHue, currentsat, currentval});
    for (int y = 0; y < 16; ++y) outputTexture->SetPixel(0, y, c);
    outputTexture->Apply();
    if (outputImage) outputImage->texture = outputTexture;
}

// The texture, field and material are each optional, and a missing one does not stop the others
// from updating.
void ColourPickerControl::UpdateOutputImage() {
    const Color c = ui::HsvToRgb({currentHue, currentsat, currentval});
    if (outputTexture) {
        for (int y = 0; y < outputTexture->height(); ++y) outputTexture->SetPixel(0, y, c);
        outputTexture->Apply();
    }
    // Written without notification, so filling in the digits does not count as typing and cannot
    // lead back here through OnTextInput.
    if (hexInputField) hexInputField->SetTextWithoutNotify(HexDigits(c));
    if (changeThisColour && !changeThisColour->materials.empty() && changeThisColour->materials[0])
        changeThisColour->materials[0]->SetColor("_BaseColor", c);
}

void ColourPickerControl::SetSV(float S, float V) {
    currentsat = S;
    currentval = V;
    UpdateOutputImage();
}

// Repaints the whole square for the slider's hue, since each pixel depends on it. Saturation and
// value stay as chosen, so only the hue of the output colour moves. Without a slider the present
// hue is kept.
void ColourPickerControl::UpdateSVImage() {
    if (hueslider) currentHue = hueslider->value();
    if (svTexture) {
        const int w = svTexture->width();
        const int h = svTexture->height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float s = w > 0 ? Clamp01(static_cast<float>(x) / w) : 0;
                const float v = h > 0 ? Clamp01(static_cast<float>(y) / h) : 0;
                svTexture->SetPixel(x, y, ui::HsvToRgb({currentHue, s, v}));
            }
        svTexture->Apply();
    }
    UpdateOutputImage();
}

void ColourPickerControl::OnTextInput() {
    // Shorter text is left alone, so the digits can be typed one at a time without being cleared.
    if (!hexInputField || hexInputField->text().size() < 6) return;
    Color parsed;
    // The field holds no "#", so it is added for the parser. Six or eight digits pass; seven fail
    // and leave the colour as it was. The alpha of eight digits is lost in the conversion to hue,
    // saturation and value.
    if (TryParseHtmlColor("#" + hexInputField->text(), parsed)) {
        const ui::Hsv hsv = ui::RgbToHsv(parsed);
        currentHue = hsv.h;
        currentsat = hsv.s;
        currentval = hsv.v;
    }
    // Moves the handle to the new hue without raising the slider's change event.
    if (hueslider) hueslider->SetValueWithoutNotify(currentHue);
    // Emptied for good or bad input alike; UpdateOutputImage then writes the digits of the colour
    // in force, so rejected text is replaced by the previous colour.
    hexInputField->SetTextWithoutNotify("");
    UpdateOutputImage();
}

}  // namespace rb
