// What a closed rewarded video grants for each pending kind, with and without a
// gameplay controller to receive it, and what the HUD's reward buttons ask for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"
#include "content/ui/ui_builder.h"
#include "gameplay/manager/game_manager.h"
#include "garage/menu/mian_menu.h"
#include "platform/core/scene.h"
#include "shell/ads/reward_receivers.h"

namespace rb {
namespace {

using test::AdsFixture;
using Kind = GameContainer::Reward_By_Kelo;

// Stands in for the gameplay controller: its win-panel labels and offers, and a note
// of each grant.
class FakeGameplay : public Behaviour, public GameplayRewardReceiver {
    RB_CLASS(FakeGameplay)
  public:
    Ref<ui::Text> RewardCp, RewardTime;
    Ref<GameObject> xCP, xTime;
    std::vector<std::string> grants;

    void Nos_Reward() override { grants.push_back("Nos"); }
    void Fuel_Reward() override { grants.push_back("Fuel"); }
    void Repair_Reward() override { grants.push_back("Repair"); }
    ui::Text* RewardCpLabel() override { return RewardCp.get(); }
    ui::Text* RewardTimeLabel() override { return RewardTime.get(); }
    GameObject* xCPObject() override { return xCP.get(); }
    GameObject* xTimeObject() override { return xTime.get(); }
};

class RewardDispatchTest : public AdsFixture {
  protected:
    // The network reports a closed video.
    void VideoClosed() { Ads().events.rewardedClosed.Raise(); }

    // In the garage, so it is the only receiver there is.
    FakeGameplay* MakeGameplay() {
        Scene& scene = *session->engine().activeScene();
        auto* game = scene.CreateObject("FakeGameplay")->AddComponent<FakeGameplay>();
        GameObject* canvas = MakeCanvas(scene, "FakeHud");
        game->RewardCp = MakeLabel(*canvas, "RewardCp", "3500", 30, Place::Fill());
        game->RewardTime = MakeLabel(*canvas, "RewardTime", "4000", 30, Place::Fill());
        game->xCP = MakeGroup(*canvas, "xCP", Place::Fill());
        game->xTime = MakeGroup(*canvas, "xTime", Place::Fill());
        RewardReceivers::gameplay = game;
        return game;
    }
};

TEST_F(RewardDispatchTest, AVideoBeforeAnyKindPays2000AndUpdatesTheGarage) {
    ToGarage();
    MianMenu::Instance->Reward_Panel->SetActive(true);
    WatchVideo();
    EXPECT_EQ(Coins(), 2000);
    EXPECT_EQ(Cmd("text Cointext[0]"), "2000");
    EXPECT_EQ(Cmd("active Reward_Panel"), "0");
    EXPECT_EQ(GameContainer::enumset, Kind::Simple);
}

// No gameplay controller in the garage: its kinds pay their coins and skip the rest.
TEST_F(RewardDispatchTest, EachKindPaysItsCoinsInTheGarageAndStaysPending) {
    ToGarage();
    ASSERT_EQ(RewardReceivers::Gameplay(), nullptr);
    struct Case {
        int kind;
        int coins;
    };
    for (const Case& c : {Case{0, 2000}, Case{1, 3500}, Case{2, 4000}, Case{3, 0}, Case{4, 0},
                          Case{5, 0}, Case{6, 0}, Case{7, 0}, Case{-1, 0}}) {
        GameContainer::enumset = static_cast<Kind>(c.kind);
        const int before = Coins();
        VideoClosed();
        EXPECT_EQ(Coins() - before, c.coins) << "kind " << c.kind;
        EXPECT_EQ(Cmd("text Cointext[0]"), std::to_string(Coins())) << "kind " << c.kind;
        EXPECT_EQ(static_cast<int>(GameContainer::enumset), c.kind);
    }
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST_F(RewardDispatchTest, TheGameplayControllerShowsDoubledWinsAndGrantsItsKinds) {
    ToGarage();
    FakeGameplay* game = MakeGameplay();
    struct Case {
        Kind kind;
        int coins;
        std::string cp, time;  // the win panels' reward labels after
        std::string offers;    // xCP and xTime still shown
        std::string grant;
    };
    const Case cases[] = {
        {Kind::DoubleCp, 3500, "7000", "4000", "01", ""},
        {Kind::DoubleTime, 4000, "3500", "8000", "10", ""},
        {Kind::Nos, 0, "3500", "4000", "11", "Nos"},
        {Kind::Fuel, 0, "3500", "4000", "11", "Fuel"},
        {Kind::Repair, 0, "3500", "4000", "11", "Repair"},
        {Kind::Simple, 2000, "3500", "4000", "11", ""},
    };
    for (const Case& c : cases) {
        game->RewardCp->text = "3500";
        game->RewardTime->text = "4000";
        game->xCP->SetActive(true);
        game->xTime->SetActive(true);
        game->grants.clear();
        GameContainer::enumset = c.kind;
        const int before = Coins();
        VideoClosed();
        const int kind = static_cast<int>(c.kind);
        EXPECT_EQ(Coins() - before, c.coins) << kind;
        EXPECT_EQ(game->RewardCp->text, c.cp) << kind;
        EXPECT_EQ(game->RewardTime->text, c.time) << kind;
        EXPECT_EQ(Cat(game->xCP->activeSelf() ? 1 : 0, game->xTime->activeSelf() ? 1 : 0), c.offers)
            << kind;
        EXPECT_EQ(game->grants,
                  c.grant.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.grant})
            << kind;
    }
}

TEST_F(RewardDispatchTest, DoubledTimeTrialOnTheGameplaySceneWinPanel) {
    ToGameplay();
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_EQ(RewardReceivers::Gameplay(), GameManager::Instance.get());
    GameManager::Instance->xTime->SetActive(true);  // the win panel offers the double
    ASSERT_EQ(Cmd("text RewardTime"), "4000");
    const int before = Coins();
    Do("call RewardedVideoRequest.Watch 2");  // the offer's button
    Do("ads close");
    Do("frames 1");
    EXPECT_EQ(Coins() - before, 4000);
    EXPECT_EQ(Cmd("text RewardTime"), "8000");
    EXPECT_FALSE(GameManager::Instance->xTime->activeSelf());
}

// A coin label shows the balance in the frame the coins change, whoever changed them:
// the HUD's after each paying video in gameplay, the garage's after any write.
TEST_F(RewardDispatchTest, EveryCoinLabelShowsTheNewBalanceInTheSameFrame) {
    ToGameplay();
    struct Case {
        int kind;  // the video's pending reward kind
        int coins;
    };
    for (const Case& c : {Case{1, 3500}, Case{2, 4000}, Case{0, 2000}}) {
        SCOPED_TRACE(c.kind);
        const int before = Coins();
        ASSERT_EQ(Cmd("text item"), std::to_string(before));
        Do(Cat("call RewardedVideoRequest.Watch ", c.kind));
        Do("ads close");
        Do("frames 1");  // the closed event arrives
        EXPECT_EQ(Coins() - before, c.coins);
        EXPECT_EQ(Cmd("text item"), std::to_string(Coins()));
        Do("advance 1.6");  // the next video comes in
    }
    Do("setpref int Coin 1234");
    EXPECT_EQ(Cmd("text item"), "1234");

    ToGarage();
    Do("setpref int Coin 4321");
    EXPECT_EQ(Cmd("text Cointext[0]"), "4321");
}

TEST_F(RewardDispatchTest, AControllerGoneWithItsSceneReceivesNothing) {
    ToGarage();
    Ref<FakeGameplay> handle = MakeGameplay();
    Do("call NewBehaviourScript.sCENElOAD");  // the garage again, afresh
    Do("frames 1");
    ASSERT_FALSE(handle);
    GameContainer::enumset = Kind::Nos;
    VideoClosed();  // nothing to grant it to, and no crash
    EXPECT_EQ(RewardReceivers::Gameplay(), nullptr);
}

TEST_F(RewardDispatchTest, HudRewardButtonsSetTheirKindAndAskForAVideo) {
    ToGameplay();
    Do("call RewardedVideoRequest.Watch 4");
    EXPECT_EQ(GameContainer::enumset, Kind::Fuel);
    EXPECT_EQ(Cmd("active AdOverlay"), "1");
    Do("ads close");
    Do("ads fill 0");  // the next video will not come
    Do("advance 1.1");
    ASSERT_EQ(Cmd("ads ready").substr(2), "0");

    Do("call RewardedVideoRequest.Watch 3");
    EXPECT_EQ(GameContainer::enumset, Kind::Fuel);  // no video: no kind set
    EXPECT_EQ(Cmd("active NoVideoMessage"), "1");
    Time::SetTimeScale(0);  // a win panel stops time; the message still goes
    Do("advance 1.9");
    EXPECT_EQ(Cmd("active NoVideoMessage"), "1");
    Do("advance 0.2");
    EXPECT_EQ(Cmd("active NoVideoMessage"), "0");
}

}  // namespace
}  // namespace rb
