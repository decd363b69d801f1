#pragma once
// The pending reward of a rewarded video. Whoever asks for a video sets `enumset`
// first; the dispatch in PloverDemoScript grants it when the video closes. It is
// never reset, so a video shown without setting it grants the last kind again.

namespace rb {

class GameContainer {
  public:
    GameContainer() = delete;

    // A fixed int underneath: a stray value (7, -1) is a kind that grants nothing.
    enum class Reward_By_Kelo : int {
        Simple = 0,      // 2000 coins
        DoubleCp = 1,    // the checkpoint win once more
        DoubleTime = 2,  // the time-trial win once more
        Nos = 3,
        Fuel = 4,
        Repair = 5,
        UnlockCar = 6,  // the car on show, for one drive
    };

    static inline Reward_By_Kelo enumset = Reward_By_Kelo::Simple;
};

}  // namespace rb
