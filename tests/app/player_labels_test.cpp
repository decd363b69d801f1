// Labels a player reads, each after the action that changes what it should say: the
// paint and tint prices after a purchase, the car's lock after a video unlock, the
// camera button and the console's `camera` while another camera rig holds the view,
// and the garage's colour mixer when it opens. One table: what the player did, the
// label, and what is true.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "garage/paint/color_hex.h"
#include "garage/paint/colour_picker_control.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

class PlayerLabelsTest : public test::GameFixture {
  public:
    // The table's readers ask the game through these.
    using GameFixture::Cmd;
    using GameFixture::session;
    ColourPickerControl* Mixer() {
        Scene* scene = session->engine().activeScene();
        if (!scene) return nullptr;
        const auto mixers = scene->FindComponents<ColourPickerControl>();
        return mixers.empty() ? nullptr : mixers.front();
    }
};

using Reader = std::function<std::string(PlayerLabelsTest&)>;

struct LabelCase {
    const char* what;
    std::vector<std::string> steps;  // from a fresh install, as console lines
    Reader read;
    std::string truth;
};

// The garage, the splash done; the adverts of the run load (a video can be watched).
const std::vector<std::string> kGarage = {"ads fill 1", "advance 2.8", "frames 2"};

std::vector<std::string> Then(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// The forest from the garage's drive button, with camera rig `rig` stored.
std::vector<std::string> ForestWithRig(int rig) {
    return {"setpref int CameraRig " + std::to_string(rig),
            "advance 2.8",
            "click StartBtn",
            "click ModeSelection/Forest",
            "advance 2",
            "frames 2"};
}

Reader Answer(std::string line) {
    return [line](PlayerLabelsTest& t) { return t.Cmd(line); };
}

// The first word of an answer (`camera` goes on with the position).
Reader FirstWord(std::string line) {
    return [line](PlayerLabelsTest& t) {
        const std::string a = t.Cmd(line);
        return a.substr(0, a.find(' '));
    };
}

Reader MixerHex() {
    return [](PlayerLabelsTest& t) {
        ColourPickerControl* m = t.Mixer();
        return m && m->hexInputField ? m->hexInputField->text() : std::string("no mixer");
    };
}

// The dimmest pixel of the mixer's hue strip, by its brightest channel (its value).
Reader HueStripValue() {
    return [](PlayerLabelsTest& t) {
        ColourPickerControl* m = t.Mixer();
        const auto* strip = m && m->hueImage ? m->hueImage->texture.get() : nullptr;
        if (!strip) return std::string("no strip");
        float least = 1e9f;
        for (const Color& c : strip->GetPixels())
            least = std::min(least, std::max({c.r, c.g, c.b}));
        char out[16];
        std::snprintf(out, sizeof out, "%.2f", least);
        return std::string(out);
    };
}

// The marker on the mixer's square, as six hex digits.
Reader MarkerColour() {
    return [](PlayerLabelsTest& t) {
        Scene* scene = t.session->engine().activeScene();
        GameObject* marker = scene ? scene->Find("TurntablePanel/SatVal/Marker") : nullptr;
        const auto* image = marker ? marker->GetComponent<ui::Image>() : nullptr;
        return image ? HexDigits(image->color) : std::string("no marker");
    };
}

TEST_F(PlayerLabelsTest, EachLabelSaysWhatIsTrue) {
    const std::vector<std::string> buyPaint = {"setpref int Coin 1000", "click OpenPaint",
                                               "frames 2", "click PaintPanel/Buy_Btn"};
    const std::vector<std::string> buyTint = {"setpref int Coin 1000", "click OpenTint", "frames 2",
                                              "click TintPanel/Buy_Btn"};
    const std::vector<std::string> videoUnlock = {"advance 1", "click R_Car",      "click R_Car",
                                                  "frames 2",  "click WatchAdsUL", "ads close",
                                                  "frames 1"};
    const std::vector<std::string> openTable = {"click OpenTable", "frames 2"};
    const LabelCase cases[] = {
        // A bought colour is owned; "000" would offer the next one free, and it costs 200.
        {"paint price once bought", Then(kGarage, buyPaint), Answer("text PaintPanel/Price/Coins"),
         "OWNED"},
        {"paint price sign once bought", Then(kGarage, buyPaint),
         Answer("active PaintPanel/Price/BuyBtn_Win"), "0"},
        {"tint price once bought", Then(kGarage, buyTint), Answer("text TintPanel/Price/Coins"),
         "OWNED"},
        {"tint price sign once bought", Then(kGarage, buyTint),
         Answer("active TintPanel/Price/BuyBtn_Win"), "0"},
        {"tint price on the next opening",
         Then(Then(kGarage, buyTint), {"click TintPanel/Select_Btn", "click OpenTint", "frames 1"}),
         Answer("text TintPanel/Price/Coins"), "200"},
        // The car can be driven after the video: no lock over it.
        {"lock after a video unlock", Then(kGarage, videoUnlock), Answer("active CarLock"), "0"},
        {"lock before the video", Then(kGarage, {"click R_Car", "click R_Car", "frames 2"}),
         Answer("active CarLock"), "1"},
        // The view on screen comes from the rig that is on.
        {"camera button on the chase rig", ForestWithRig(1), Answer("text CameraSwitch/Text"),
         "Chase Camera"},
        {"camera command on the chase rig", ForestWithRig(1), FirstWord("camera"), "Chase"},
        {"camera button on the touch orbit", ForestWithRig(2), Answer("text CameraSwitch/Text"),
         "Orbit Camera"},
        {"camera command on the touch orbit", ForestWithRig(2), FirstWord("camera"), "Orbit"},
        {"camera button pressed on the chase rig",
         Then(ForestWithRig(1), {"click CameraSwitch", "frames 1"}),
         Answer("text CameraSwitch/Text"), "Chase Camera"},
        {"camera button back on the gameplay camera",
         Then(ForestWithRig(2), {"click ToolsBtn", "click CameraRigBtn", "frames 1"}),
         Answer("text CameraSwitch/Text"), "Follow Camera"},
        {"camera command back on the gameplay camera",
         Then(ForestWithRig(2), {"click ToolsBtn", "click CameraRigBtn", "frames 1"}),
         FirstWord("camera"), "Follow"},
        // The mixer opens on the colour under its marker (top left of the square: white),
        // and its hue strip shows the hues at full brightness.
        {"mixer digits when it opens", Then(kGarage, openTable), MixerHex(), "FFFFFF"},
        {"mixer hue strip", Then(kGarage, openTable), HueStripValue(), "1.00"},
        {"mixer marker on the white", Then(kGarage, openTable), MarkerColour(), "000000"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        for (const std::string& line : c.steps) Do(line);
        EXPECT_EQ(c.read(*this), c.truth);
    }
}

}  // namespace
}  // namespace rb
