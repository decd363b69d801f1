/*
 * Runs the garage menu's life cycle and the way into gameplay. OnCreate makes one menu the shared
 * instance and registers it as reward receiver and as the source of the shown car's index. The
 * first frame fills the coin labels, starts the music and shows the banner. Later, Mode_Selection
 * stores the mode, Start_GamePlay stores the car, and the Loading routine changes the scene.
 */
#include "garage/menu/mian_menu.h"

#include "platform/ads/ad_network.h"
#include "platform/core/bindings.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "shell/sound/sound_manager_tassel_9.h"

namespace rb {

RB_CLASS_DEF(MianMenu)
RB_BINDABLE(MianMenu, UpdateCoins);
RB_BINDABLE(MianMenu, Garage_StartBtn);
RB_BINDABLE(MianMenu, Mode_Selection);
RB_BINDABLE(MianMenu, Start_GamePlay);
RB_BINDABLE(MianMenu, CarSelection);
RB_BINDABLE(MianMenu, Change_Car_R);
RB_BINDABLE(MianMenu, Change_Car_L);
RB_BINDABLE(MianMenu, BuyBtn);
RB_BINDABLE(MianMenu, EquipeBtn);
RB_BINDABLE(MianMenu, Start_WatchAds);
RB_BINDABLE(MianMenu, Sand_Preset);
RB_BINDABLE(MianMenu, Forest_Preset);
RB_BINDABLE(MianMenu, Snow_Preset);
RB_BINDABLE(MianMenu, Add_Reward);

void MianMenu::OnCreate() {
    if (Instance && Instance.get() != this) {
        Destroy(this);  // a menu from an earlier load is still in charge
        return;
    }
    // Reached only by the menu that stays, so a duplicate never replaces the registered receiver
    // or index source.
    Instance = this;
    RewardReceivers::car = this;
    CarOnShow::registered = this;
}

void MianMenu::OnFirstFrame() {
    coinWatch_ = Prefs::Watch("Coin", [this] { UpdateCoins(); });
    // The direct call fills the labels at once, without waiting for the balance to change.
    UpdateCoins();
    if (text) text->text = RandomWord();
    if (SoundManagerTassel_9* sound = SoundManagerTassel_9::instance.get())
        sound->PlayMusicEfxBGInLoop(sound->BG1);
    AdNetwork& ads = AdNetwork::Current();
    ads.LoadBanner(BannerSize::Standard, BannerPosition::Top);
    ads.DisplayBanner();
}

void MianMenu::UpdateCoins() {
    const std::string coins = std::to_string(Prefs::GetInt("Coin"));
    for (Ref<ui::Text>& label : Cointext)
        if (label) label->text = coins;
}

void MianMenu::CloseRewardPanel() {
    if (Reward_Panel) Reward_Panel->SetActive(false);
}

// The mode panel opens whether or not an interstitial is ready, so a missing ad does not hold the
// player up.
void MianMenu::Garage_StartBtn() {
    if (ModeSelection) ModeSelection->SetActive(true);
    AdNetwork& ads = AdNetwork::Current();
    if (ads.IsInterstitialReady()) ads.ShowInterstitial();
}

// The mode is stored before the loading starts, so it is in the preferences by the time the
// gameplay scene opens.
void MianMenu::Mode_Selection(int mod) {
    Prefs::SetInt("MODE", mod);
    Start_GamePlay();
}

void MianMenu::Start_GamePlay() {
    // The car on show is driven, even when another one is equipped.
    Prefs::SetInt("CC", CurCarIndex);
    StartRoutine(Loading(), "Loading");
}

// The panel goes up before the wait, which keeps it on screen for 1.5 seconds before the scene
// load is requested.
Routine MianMenu::Loading() {
    if (Loading_Panel) Loading_Panel->SetActive(true);
    co_await Wait(1.5f);
    Engine::Current()->LoadScene("Gameplay");
}

std::string MianMenu::RandomWord() {
    return DrawTip(Info.Check_Reward);
}

}  // namespace rb
