#pragma once
// The HUD's pictures, painted in code into one texture so the whole HUD draws from
// it in few draws: each control is a dark, see-through rounded plate with a light
// rim (it reads on snow and on sand) and a white picture on it, with one accent
// colour of the palette where it helps (green throttle, red brake, blue nitrous).
// Pressed and disabled looks are tints of the same picture (see hud_style.h).

#include "platform/render/color.h"
#include "platform/render/texture_handle.h"
#include "platform/ui/rect.h"

namespace rb::hud {

enum class Icon {
    Gas,    // tall: the throttle pedal
    Brake,  // the brake pedal
    Left,
    Right,
    Handbrake,  // (P)
    Nitrous,    // round: a blue flame
    ShiftUp,
    ShiftDown,
    GearPlate,  // an empty plate for the gear read-out
    Pause,      // round
    Camera,
    Tools,  // round: the folded tool strip
    Rwd,    // the chassis with its driven wheels lit
    Awd,
    Lock,
    Winch,
    Drone,
    DroneFollow,
    DroneView,
    CameraRig,
    Walk,
    Mud,
    Recover,
    Trailer,
    FuelVideo,  // badges: a video sign and what the video gives
    RepairVideo,
    BoostVideo,
    Panel,       // wide: read-out strips (speedometer, compass)
    Checkpoint,  // mission kinds, on a clear ground: a flag
    TimeTrial,   // a stopwatch
    Stunt,       // a ramp with a star
    Gate,        // the next gate of a run
    kCount
};

// The shared texture (painted on first use).
TextureHandle Atlas();
// Where `icon` lies in it, in texture coordinates (y up).
ui::Rect Uv(Icon icon);
// Width over height of the icon's picture.
float Aspect(Icon icon);
// The icon on its own opaque sign: a rounded plate of `ground` with a white rim, for
// signs out in the world.
TextureHandle SignTexture(Icon icon, const Color& ground, int size = 128);

}  // namespace rb::hud
