#pragma once
// Interstitials respect play: from the moment a mission is accepted until its win or
// fail panel is up, an interstitial moment (the 180 s timer, pause, the ads button)
// shows nothing; the panel's own moment then shows one. The hold belongs to the
// gameplay scene it began in and ends with it.

namespace rb {

class InterstitialHold {
  public:
    // A mission's countdown begins (accept, replay, the next level).
    static void MissionStarted();
    // Its win or fail panel is up.
    static void MissionEnded();
    // Whether interstitials wait now, and whether one came due while they did.
    static bool Holding();
    static bool Due();
    // An interstitial moment: shown when one is ready, unless a mission runs, in which
    // case it is remembered as due.
    static void ShowIfReady();
};

}  // namespace rb
