#pragma once
// The console commands, grouped by what they drive.

namespace rb {

class Console;
class GameSession;

// frames, advance, timescale, scene, click, active, text, call, pref, setpref, log, quit
void RegisterCoreCommands(Console& console, GameSession& session);
// ads fill|ready|close: the local advertising network
void RegisterAdsCommands(Console& console, GameSession& session);
// key, touch, focus, axis
void RegisterInputCommands(Console& console, GameSession& session);
// jeep, drive, place: the active vehicle
void RegisterVehicleCommands(Console& console, GameSession& session);
// camera, winch: the gameplay camera and the winch
void RegisterControlsCommands(Console& console, GameSession& session);

}  // namespace rb
