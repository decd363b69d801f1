#pragma once
// ColourPickerControl: a small stand-alone HSV picker. It draws its own hue strip,
// saturation-value square and output swatch as textures, shows the colour as six hex
// digits, accepts typed digits, and colours one mesh. It never touches a car's record.

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"

namespace rb {

class ColourPickerControl : public Behaviour {
    RB_CLASS_DECL(ColourPickerControl)
  public:
    float currentHue = 0;
    float currentsat = 0;
    float currentval = 0;

    // Set in the scene.
    Ref<ui::RawImage> hueImage;
    Ref<ui::RawImage> satValImage;
    Ref<ui::RawImage> outputImage;
    Ref<ui::Slider> hueslider;
    Ref<ui::InputField> hexInputField;
    Ref<MeshRenderer> changeThisColour;

    void SetSV(float S, float V);
    void UpdateSVImage();
    void OnTextInput();
    // Recolours the swatch, the hex field and the mesh from the current hue,
    // saturation and value.
    void UpdateOutputImage();

    const std::shared_ptr<Texture2D>& svTextureForTest() const { return svTexture; }

  protected:
    void OnFirstFrame() override;

  private:
    void CreateHueImage();
    void CreateSVImage();
    void CreateOutputImage();

    std::shared_ptr<Texture2D> hueTexture;
    std::shared_ptr<Texture2D> svTexture;
    std::shared_ptr<Texture2D> outputTexture;
};

}  // namespace rb
