#pragma once
// An image: a texture (or a plain colour without one) in the widget's rectangle. With
// type Filled only the fillAmount part of it is drawn, growing from fillOrigin in the
// fill method's direction. A panel is an object with an Image. uvRect picks the part
// of the texture shown, so many small pictures can share one texture (and one draw).

#include "platform/render/texture_handle.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace rb::ui {

class Image : public Graphic {
    RB_CLASS(Image)
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { kOriginLeft = 0, kOriginRight = 1 };
    enum OriginVertical { kOriginBottom = 0, kOriginTop = 1 };
    enum Origin360 {
        kOrigin360Bottom = 0,
        kOrigin360Right = 1,
        kOrigin360Top = 2,
        kOrigin360Left = 3
    };

    TextureHandle texture;
    Rect uvRect{0, 0, 1, 1};  // texture coordinates, y up
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // Sizes the rectangle to the texture's pixel size (needs a UiRect on the object).
    void SetNativeSize();

  private:
    float fillAmount_ = 1;
};

}  // namespace rb::ui
