#pragma once
// The HUD's small pictures, drawn in code: white shapes on a clear ground, so the
// colour an Image carries tints them (the gameplay controller turns the fuel can red
// when the tank runs dry).

#include "platform/render/texture_handle.h"

namespace rb {

// A jerry can with its handle, spout and the pressed cross on its side.
TextureHandle FuelCanIcon(int size = 64);
// An open-ended wrench lying corner to corner.
TextureHandle WrenchIcon(int size = 64);

}  // namespace rb
