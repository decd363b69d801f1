#pragma once
// The game's sounds, made by the synthesizer the first time each is asked for and
// shared from then on. Each returns the same clip on every call.

#include "platform/audio/audio_clip.h"

namespace rb::clips {

// Interface
AudioClipPtr Click();         // a short tick for buttons and arrows
AudioClipPtr ItemSelected();  // two rising blips
AudioClipPtr Wrong();         // two falling buzzes
AudioClipPtr Whoosh();        // a swell of air for panel changes
AudioClipPtr Snap();          // a finger snap
AudioClipPtr Pop();           // a cork coming out

// Garage and world
AudioClipPtr Bubbles();    // a run of rising bloops
AudioClipPtr CarHit();     // a dull knock of metal
AudioClipPtr SandPunch();  // a soft thump into sand
AudioClipPtr Drop();       // something small falling
AudioClipPtr Sparkle();    // glittering high pings
AudioClipPtr Siren();      // one rise and fall

// Rewards
AudioClipPtr Coins();   // two bright pings
AudioClipPtr Pickup();  // a quick rising arpeggio
AudioClipPtr Win();     // a short fanfare
AudioClipPtr Star();    // a high flourish
AudioClipPtr Done();    // two chords, resolved
AudioClipPtr Reveal();  // a rising sweep into a chord

// Music: seamless loops. Loop 0 is the menu music; 1 to 3 are shorter alternatives.
AudioClipPtr MusicLoop(int variant);

// The engine's note, a seamless one-second loop recorded (so to speak) at
// kEngineNoteRpm. Play it looped with the pitch from EngineNotePitch.
inline constexpr float kEngineNoteRpm = 1500;
AudioClipPtr EngineNote();
// The source pitch that makes the note follow the engine's revolutions per minute,
// kept between 0.3 and 4 so idle and the limiter still sound like an engine.
float EngineNotePitch(float rpm);

// Seamless one-second loops for driving: a tyre sliding on hard ground, tyres on loose
// ground, and the wind of speed.
AudioClipPtr TyreSqueal();
AudioClipPtr GravelRoll();
AudioClipPtr Wind();

}  // namespace rb::clips
