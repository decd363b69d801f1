#pragma once
// A game whose adverts always fill, taken to the garage once the network is up.

#include <string>

#include "platform/ads/local_ad_network.h"
#include "platform/store/prefs.h"
#include "shell/ads/game_container.h"
#include "support/game_fixture.h"

namespace rb::test {

class AdsFixture : public GameFixture {
  protected:
    LocalAdNetwork& Ads() { return session->ads(); }
    int Coins() { return Prefs::GetInt("Coin"); }
    // The garage with an interstitial and a rewarded video ready.
    void ToGarage(SessionOptions options) {
        StartGame(options);
        Do("ads fill 1");
        Do("advance 2.8");
        ASSERT_EQ(Cmd("scene"), "Mainmenu");
        ASSERT_EQ(Cmd("ads ready"), "1 1");
    }
    void ToGarage() { ToGarage(Options()); }
    void ToGameplay() {
        ToGarage();
        Do("click StartBtn");  // shows an interstitial; its close button comes in 3 s
        ASSERT_EQ(Cmd("ads close"), "error: ads close: the advert's close button shows in 3 s");
        Do("advance 3");
        Do("ads close");
        Do("click ModeSelection/Sand");
        Do("advance 1.6");
        ASSERT_EQ(Cmd("scene"), "Gameplay");
        Do("advance 1.6");  // a new interstitial and a new video are in
    }
    // Shows a rewarded video as the button does, and closes it early.
    void WatchVideo() {
        ASSERT_EQ(Cmd("ads ready").substr(2), "1") << "no rewarded video";
        Do("call PloverDemoScript.RewadedAdds");
        Do("frames 1");
        ASSERT_EQ(Cmd("active AdOverlay"), "1");
        Do("ads close");
        Do("frames 1");  // the closed event arrives
    }
    bool LoggedLine(const std::string& text) {
        for (const LogLine& line : Log::TakeCaptured())
            if (line.text == text) return true;
        return false;
    }
};

}  // namespace rb::test
