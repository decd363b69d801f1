#pragma once
// A texture shown as is, through a rectangle of its UV space; the paint pickers show
// textures made in code this way.

#include "platform/render/texture_handle.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace rb::ui {

class RawImage : public Graphic {
    RB_CLASS(RawImage)
  public:
    TextureHandle texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace rb::ui
