#pragma once
// A texture as the UI model refers to it: a shared 2D texture, or empty (widgets then
// draw their plain colour).

#include <memory>

#include "platform/render/texture.h"

namespace rb {

using TextureHandle = std::shared_ptr<Texture2D>;

}  // namespace rb
