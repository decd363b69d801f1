/*
 * Simulates an advertising network inside the engine's frame loop. A load request marks its slot
 * Loading and queues a timer; when Input finds the timer due, a random draw decides whether the
 * load succeeds. Events are queued in pending_ rather than called on the spot, and Input raises
 * them last, after the timers, the pause upkeep and the overlay. One full-screen advert shows at a
 * time: Open saves the time scale and audio pause, and CloseAdvert puts them back. All timing uses
 * clock_, which moves only in Input.
 */
#include "platform/ads/local_ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/ui_factory.h"

namespace rb {

namespace {

// Rounds up, so 2.1 seconds show as 3 and 0.2 as 1. The small subtraction keeps a rounding error
// just above 3 from showing as 4, and negative time gives 0.
int SecondsLeft(double left) {
    return static_cast<int>(std::ceil(std::max(left, 0.0) - 1e-9));
}

ui::Text* Label(GameObject& parent, std::string name, std::string text, int size, Vec2 anchor,
                Vec2 extent) {
    ui::Text* label = ui::CreateText(parent, std::move(name), std::move(text), extent);
    label->fontSize = size;
    label->color = Color::White();
    label->raycastTarget = false;
    label->gameObject().GetComponent<ui::UiRect>()->SetAnchor(anchor);
    return label;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, LocalAdOptions options)
    : engine_(engine), options_(options), fillDraws_(options.seed ^ 0xAD5EEDull) {
    // Passes the rate through the setter so that an out-of-range value in the options is corrected
    // too.
    SetFillRate(options.fillRate);
    engine_.AddSystem(this);
}

LocalAdNetwork::~LocalAdNetwork() {
    // Leaves the engine's list first so Input is not called on a dead object. The buttons of both
    // canvases capture this, so the canvases must go as well.
    engine_.RemoveSystem(this);
    DestroyOverlay();
    if (GameObject* banner = bannerObject_.get()) engine_.Destroy(banner);
}

void LocalAdNetwork::SetFillRate(double rate) {
    // NaN is turned into 0 first, because comparisons with it are false and the clamp would let it
    // through.
    options_.fillRate = std::clamp(std::isnan(rate) ? 0.0 : rate, 0.0, 1.0);
}

// --- timers and events -------------------------------------------------------

void LocalAdNetwork::After(double seconds, std::function<void()> fn) {
    // The growing order number lets timers due at the same moment run in the order they were
    // added.
    timers_.push_back({clock_ + seconds, timerOrder_++, std::move(fn)});
}

double LocalAdNetwork::LoadDelay() const {
    // Nothing loads before the network is up.
    const double start = std::max(clock_, initializedAt_);
    // With the default options, Initialize at clock 10 sets initializedAt_ to 10.5; a load asked
    // for at 10.2 then waits 0.3 + 1.0 seconds and ends at 11.5. Once the network is up, only
    // loadSeconds remains.
    return start - clock_ + options_.loadSeconds;
}

// Each call uses up one draw, so an extra call would shift the result of every later load in a
// seeded run.
bool LocalAdNetwork::Fill() {
    // 53 random bits onto [0, 1): the same on every standard library.
    const double draw = static_cast<double>(fillDraws_() >> 11) * 0x1p-53;
    // The draw stays below 1, so a rate of 1 always succeeds and a rate of 0 never does.
    return draw < options_.fillRate;
}

void LocalAdNetwork::Input() {
    clock_ += engine_.time().unscaledDeltaTime;
    // Due timers in the order they fall due; timers they add wait for a later frame.
    std::vector<Timer> due;
    // Due timers are moved out before any of them runs, because a callback may call After and grow
    // timers_, which would invalidate this iterator.
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= clock_ + 1e-9) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Timer& t : due) t.fn();
    KeepGamePaused();
    // Runs before pending_ is taken, so a reward earned in this frame is also raised in it.
    UpdateOverlay();
    // Handlers may ask for more; what they cause is raised next frame.
    const std::vector<const AdEvent*> events = std::move(pending_);
    pending_.clear();
    for (const AdEvent* e : events) e->Raise();
}

// --- initialization ----------------------------------------------------------

void LocalAdNetwork::Initialize(const std::string& appKey, const std::vector<AdUnit>& units) {
    if (initializeAccepted_) {
        Log::Warning("ads: the network is already initialized");
        return;
    }
    // A refused key leaves initializeAccepted_ false, so a later call with a key of the right
    // length can still succeed.
    if (appKey.size() != kKeyLength) {
        Log::Error(Cat("ads: the application key must have ", kKeyLength, " characters, not ",
                       appKey.size(), "; no adverts this run"));
        return;
    }
    appKey_ = appKey;
    initializeAccepted_ = true;
    // Set at once, while initialized_ waits for the timer, so that loads requested in between can
    // be timed from the end of the startup.
    initializedAt_ = clock_ + options_.initializeSeconds;
    rewardedUnit_ = std::find(units.begin(), units.end(), AdUnit::RewardedVideo) != units.end();
    After(options_.initializeSeconds, [this] {
        initialized_ = true;
        Raise(events.initializationCompleted);
        if (rewardedUnit_) LoadRewarded();
    });
}

// --- interstitials -----------------------------------------------------------

void LocalAdNetwork::LoadInterstitial() {
    // Counts every request, including those dropped or failed below.
    ++interstitialLoads_;
    if (interstitial_ != Slot::Empty) return;  // one in flight or ready is enough
    if (!initializeAccepted_) {
        Raise(events.interstitialLoadFailed);
        return;
    }
    interstitial_ = Slot::Loading;
    After(LoadDelay(), [this] {
        // A failed load leaves the slot Empty with no retry of its own, so the game has to ask
        // again.
        interstitial_ = Fill() ? Slot::Ready : Slot::Empty;
        Raise(interstitial_ == Slot::Ready ? events.interstitialReady
                                           : events.interstitialLoadFailed);
    });
}

void LocalAdNetwork::ShowInterstitial() {
    if (showing_ != Showing::None || interstitial_ != Slot::Ready) {
        Raise(events.interstitialShowFailed);
        return;
    }
    // Emptied on showing, so the next interstitial can already load while this one is on screen.
    interstitial_ = Slot::Empty;
    Open(Showing::Interstitial);
    Raise(events.interstitialOpened);
    Raise(events.interstitialShowSucceeded);
}

// --- rewarded videos ---------------------------------------------------------

void LocalAdNetwork::LoadRewarded() {
    if (rewarded_ != Slot::Empty) return;
    rewarded_ = Slot::Loading;
    After(LoadDelay(), [this] {
        if (Fill()) {
            rewarded_ = Slot::Ready;
            Raise(events.rewardedAvailable);
        } else {
            rewarded_ = Slot::Empty;
            Raise(events.rewardedUnavailable);
            // With the default options the next result comes 6 seconds after a failure: 5 of
            // waiting and 1 of loading.
            After(options_.rewardedRetrySeconds, [this] { LoadRewarded(); });
        }
    });
}

void LocalAdNetwork::ShowRewardedVideo() {
    if (showing_ != Showing::None || rewarded_ != Slot::Ready) {
        Raise(events.rewardedShowFailed);
        return;
    }
    // The slot stays Empty until CloseAdvert starts the next load, which is why
    // rewardedUnavailable is queued below.
    rewarded_ = Slot::Empty;
    Open(Showing::RewardedVideo);
    Raise(events.rewardedOpened);
    Raise(events.rewardedUnavailable);
}

// --- the full-screen overlay -------------------------------------------------

void LocalAdNetwork::Open(Showing kind) {
    // Must be set before the UpdateOverlay call at the end, which returns at once while showing_
    // is None and counts from shownAt_.
    showing_ = kind;
    shownAt_ = clock_;
    rewardEarned_ = false;
    if (pauseGame_) {
        savedTimeScale_ = engine_.time().timeScale;
        savedAudioPause_ = AudioListener::pause;
        engine_.time().timeScale = 0;
        AudioListener::pause = true;
        // Records that this advert did the pausing, so a SetPauseGame call while it shows does not
        // change what closing restores.
        pausedGame_ = true;
    }
    const bool rewarded = kind == Showing::RewardedVideo;
    GameObject* canvas =
        ui::CreateCanvas(engine_.persistentScene(), "AdOverlay", kOverlaySortingOrder);
    // The screen is a raycast target, so taps do not reach the game underneath.
    ui::Image* screen = ui::CreatePanel(*canvas, "AdScreen", Color(0.05f, 0.06f, 0.08f, 1));
    Label(screen->gameObject(), "AdTitle", rewarded ? "WATCH TO EARN YOUR REWARD" : "RIDGEBACK", 48,
          {0.5f, 0.7f}, {1000, 70});
    Label(screen->gameObject(), "AdText",
          rewarded ? "More jeeps, more trails: keep watching." : "New jeeps wait in the garage.",
          30, {0.5f, 0.55f}, {1000, 50});
    countdown_ =
        &Label(screen->gameObject(), "AdCountdown", "", 28, {0.5f, 0.35f}, {600, 40})->gameObject();
    ui::Button* link = ui::CreateButton(screen->gameObject(), "AdLink", "LEARN MORE", {260, 70});
    link->gameObject().GetComponent<ui::UiRect>()->SetAnchor({0.5f, 0.2f});
    // A click is only reported; the advert stays open and its countdown goes on.
    link->onClick.AddListener([this, rewarded] {
        Raise(rewarded ? events.rewardedClicked : events.interstitialClicked);
    });
    ui::Button* close = ui::CreateButton(screen->gameObject(), "AdClose", "X", {80, 80});
    close->gameObject().GetComponent<ui::UiRect>()->SetAnchor({0.95f, 0.92f});
    close->onClick.AddListener([this] {
        std::string why;
        if (!CloseAdvert(why)) Log::Warning(Cat("ads: ", why));
    });
    // Keys and pads: Esc / B closes once the countdown allows, and the close button
    // takes the focus as soon as it shows.
    auto* keys = screen->gameObject().AddComponent<ui::FocusScope>();
    keys->defaultFocus = close;
    keys->cancel = close;
    overlay_ = canvas;
    closeButton_ = &close->gameObject();
    // Fills in the countdown and hides an interstitial's close button at once instead of at the
    // next Input.
    UpdateOverlay();
}

void LocalAdNetwork::UpdateOverlay() {
    if (showing_ == Showing::None) return;
    const double watched = clock_ - shownAt_;
    std::string text;
    bool closable = true;
    if (showing_ == Showing::Interstitial) {
        // With a 3 second countdown, 1.2 seconds watched leave 1.8, shown as "Close in 2".
        closable = watched + 1e-9 >= options_.interstitialCloseAfter;
        if (!closable)
            text = Cat("Close in ", SecondsLeft(options_.interstitialCloseAfter - watched));
    } else {
        // The flag lets the reward be queued only once per advert, although this runs every frame.
        if (!rewardEarned_ && watched + 1e-9 >= options_.rewardedSeconds) {
            rewardEarned_ = true;
            Raise(events.rewardedRewarded);
        }
        text = rewardEarned_ ? "Reward earned"
                             : Cat("Reward in ", SecondsLeft(options_.rewardedSeconds - watched));
    }
    if (GameObject* c = countdown_.get()) c->GetComponent<ui::Text>()->text = text;
    if (GameObject* b = closeButton_.get()) b->SetActive(closable);
}

void LocalAdNetwork::KeepGamePaused() {
    if (!pausedGame_) return;
    // Something let time run under the advert, most often a scene loaded by a button
    // pressed before it (the garage button sets its own time): that is the time to go
    // back to, not the paused one of a scene that is gone.
    TimeState& time = engine_.time();
    // A scale of 2 set under the advert is saved and time stops again. A scale of 0 looks the same
    // as the advert's own pause, so the saved value stays.
    if (time.timeScale != 0) {
        savedTimeScale_ = time.timeScale;
        time.timeScale = 0;
    }
    if (!AudioListener::pause) {
        savedAudioPause_ = false;
        AudioListener::pause = true;
    }
}

bool LocalAdNetwork::CloseAdvert(std::string& why) {
    if (showing_ == Showing::None) {
        why = "no advert is on screen";
        return false;
    }
    // Brings the button, whose active state is the test below, up to date with clock_. A reward
    // that has just fallen due is queued here too, ahead of the close event.
    UpdateOverlay();
    // UpdateOverlay keeps a rewarded video's button active, so the reason given below uses the
    // interstitial countdown.
    if (GameObject* b = closeButton_.get(); b && !b->activeSelf()) {
        why = Cat("the advert's close button shows in ",
                  SecondsLeft(options_.interstitialCloseAfter - (clock_ - shownAt_)), " s");
        return false;
    }
    const Showing was = showing_;
    // The close events are only queued, so their handlers run after this state is cleared and time
    // is restored, and can show another advert.
    showing_ = Showing::None;
    DestroyOverlay();
    if (pausedGame_) {
        engine_.time().timeScale = savedTimeScale_;
        AudioListener::pause = savedAudioPause_;
        pausedGame_ = false;
    }
    if (was == Showing::Interstitial) {
        Raise(events.interstitialClosed);
    } else {
        // Queued with or without a reward; only rewardedRewarded tells that it was earned.
        Raise(events.rewardedClosed);
        LoadRewarded();
    }
    return true;
}

// Also runs with no overlay open, as it may from the destructor.
void LocalAdNetwork::DestroyOverlay() {
    if (GameObject* o = overlay_.get()) engine_.Destroy(o);
    overlay_.reset();
    closeButton_.reset();
    countdown_.reset();
}

// --- the banner --------------------------------------------------------------

void LocalAdNetwork::LoadBanner(BannerSize size, BannerPosition position) {
    if (!initializeAccepted_) {
        Raise(events.bannerLoadFailed);
        return;
    }
    // While a load is in flight a new request is dropped, along with its size and position. A
    // Ready banner does not block one, so it can be replaced.
    if (banner_ == Slot::Loading) return;
    banner_ = Slot::Loading;
    After(LoadDelay(), [this, size, position] {
        if (Fill()) {
            bannerSize_ = size;
            bannerPosition_ = position;
            banner_ = Slot::Ready;
            // A new banner takes the old one's place.
            if (GameObject* old = bannerObject_.get()) engine_.Destroy(old);
            // Has to come before UpdateBanner, which builds nothing while bannerObject_ is set.
            bannerObject_.reset();
            UpdateBanner();
            Raise(events.bannerLoaded);
        } else {
            // A banner already built survives a failed load and still counts as Ready.
            banner_ = bannerObject_ ? Slot::Ready : Slot::Empty;
            Raise(events.bannerLoadFailed);
        }
    });
}

void LocalAdNetwork::DisplayBanner() {
    // The flag is kept, so DisplayBanner may come before or after the load; whichever finishes
    // second builds the banner.
    bannerDisplayed_ = true;
    UpdateBanner();
}

bool LocalAdNetwork::bannerVisible() const {
    return bannerObject_ && bannerObject_->activeInHierarchy();
}

void LocalAdNetwork::UpdateBanner() {
    if (!bannerDisplayed_ || banner_ != Slot::Ready || bannerObject_) return;
    // One sorting order below the overlay, 999 against 1000, so a full-screen advert covers the
    // banner.
    GameObject* canvas =
        ui::CreateCanvas(engine_.persistentScene(), "AdBannerCanvas", kOverlaySortingOrder - 1);
    const bool adaptive = bannerSize_ == BannerSize::Adaptive;
    ui::Button* banner = ui::CreateButton(*canvas, "AdBanner", "RIDGEBACK: NEW JEEPS IN THE GARAGE",
                                          {adaptive ? 1280.0f : 640.0f, adaptive ? 90.0f : 100.0f});
    auto* rect = banner->gameObject().GetComponent<ui::UiRect>();
    const float y = bannerPosition_ == BannerPosition::Top ? 1.0f : 0.0f;
    if (adaptive) {
        // As wide as the screen, whatever its shape.
        rect->anchorMin = {0, y};
        rect->anchorMax = {1, y};
        rect->sizeDelta = {0, 90};
    } else {
        rect->SetAnchor({0.5f, y});
    }
    // The pivot sits on the same edge as the anchor, so a top banner hangs down from the edge and
    // a bottom one stands on it, both inside the screen.
    rect->pivot = {0.5f, y};
    // No browser here: the advert's page opens and closes at once.
    banner->onClick.AddListener([this] {
        Raise(events.bannerClicked);
        Raise(events.bannerScreenPresented);
        Raise(events.bannerScreenDismissed);
    });
    bannerObject_ = canvas;
}

}  // namespace rb
