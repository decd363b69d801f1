#pragma once
// The shop's textures, drawn in code: ten body vinyls (racing stripes, checks, woodland,
// desert and snow camouflage, carbon, flames, tiger stripes, hazard stripes, dots),
// twelve tyre treads and twelve rim designs. Rims are drawn around the texture's
// centre, for a disc mapped flat onto it (see RimDisc).

#include <memory>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace rb {

std::vector<std::shared_ptr<Texture>> BodyVinylTextures();
std::vector<std::shared_ptr<Texture>> TyreTextures();
std::vector<std::shared_ptr<Texture>> RimTextures();

// A thin wheel disc of `radius` along +Y (turn it onto the axle), its faces mapped flat
// onto a texture so a rim design shows as drawn.
MeshPtr RimDisc(float radius);

}  // namespace rb
