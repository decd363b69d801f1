// Mystery and cash boxes on a small world: a kinematic stand-in for the jeep carrying
// the box behaviours, boxes made on the spot, a GameManager showing the balance. The
// draws come from the game's seeded random source, so every run is the same run.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/manager/game_manager.h"
#include "gameplay/pickups/fuel_system.h"
#include "gameplay/pickups/mistory_box.h"
#include "gameplay/pickups/mistory_box_cash.h"
#include "garage/custom/car_custom_values.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/physics_harness.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace rb {
namespace {

class BoxesTest : public ::testing::Test {
  protected:
    std::unique_ptr<PhysicsHarness> h;
    GameObject* jeep = nullptr;
    ui::Text* balance = nullptr;

    void SetUp() override {
        Prefs::Use(nullptr);
        Random::Seed(20240611);
        Log::ClearCaptured();
        h = std::make_unique<PhysicsHarness>("Gameplay");
        GameObject* gmObject = h->Create("GameManager");
        auto* gm = gmObject->AddComponent<GameManager>();
        balance = h->Create("item")->AddComponent<ui::Text>();
        gm->item = balance;
        jeep = h->Create("Jeep");
        jeep->tag = "Vehicle";
        jeep->AddComponent<Rigidbody>(1500.0f)->SetKinematic(true);
        jeep->AddComponent<BoxCollider>(Vec3(2, 1, 4));
    }
    void TearDown() override {
        h.reset();
        CarCustomValues::Instance.reset();
        Prefs::Use(nullptr);
    }

    MistoryBox* AddMystery() {
        auto* m = jeep->AddComponent<MistoryBox>();
        m->mis = std::vector<MyMistory>(3);
        m->CashOne = 500;
        m->CashTwo = 1000;
        return m;
    }
    MistoryBoxCash* AddCash() {
        auto* c = jeep->AddComponent<MistoryBoxCash>();
        c->mis = {MyMisCash{70}, MyMisCash{300}, MyMisCash{1100}};
        return c;
    }

    // A box where the jeep stands: child 0 the opened look (hidden), child 1 the crate.
    GameObject* Box(bool sphere = false, const Vec3& at = Vec3(0)) {
        GameObject* box = h->Create("Box");
        box->tag = "MistoryBox";
        box->transform().SetPosition(at);
        if (sphere)
            box->AddComponent<SphereCollider>(1.5f)->SetTrigger(true);
        else
            box->AddComponent<BoxCollider>(Vec3(2.4f))->SetTrigger(true);
        h->Create("Opened", box)->SetActive(false);
        h->Create("Closed", box);
        return box;
    }
    void Step(int frames = 1) { h->Step(frames); }
    int Coins() { return Prefs::GetInt("Coin"); }

    std::vector<LogLine> lastLog;  // the lines OptionsLogged last took
    bool LastLogHas(const std::string& text) const {
        for (const LogLine& line : lastLog)
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    // Which "Option k executed" lines were logged since the last call (k = 1..5).
    std::vector<int> OptionsLogged() {
        std::vector<int> out;
        lastLog = Log::TakeCaptured();
        for (const LogLine& line : lastLog)
            for (int k = 1; k <= 5; ++k)
                if (line.text == "Option " + std::to_string(k) + " executed") out.push_back(k);
        return out;
    }

    // Opens fresh boxes at the jeep, one per step, until `wanted` is drawn (at most
    // `tries` boxes); returns the box that drew it, or null.
    // `before` runs ahead of each box (to undo what other draws did).
    GameObject* OpenUntil(int wanted, const std::function<void()>& before = {}, int tries = 300) {
        for (int i = 0; i < tries; ++i) {
            if (before) before();
            GameObject* box = Box();
            OptionsLogged();
            Step();
            const std::vector<int> got = OptionsLogged();
            if (got.size() == 1 && got[0] == wanted) return box;
            Destroy(box);
        }
        return nullptr;
    }
};

// Draws many boxes; each option should come up about 1/n of the time. With n options
// a dropped or doubled option moves its share by at least 1/n(n-1), far past the
// tolerance; the tolerance itself is about four standard deviations of a fair draw.
struct DrawCase {
    const char* name;
    int options;
    int boxes;
    double tolerance;  // of the share
};

class DrawTest : public BoxesTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTest, EachOptionComesUpAboutEquallyOften) {
    const DrawCase& c = GetParam();
    MistoryBox* mystery = c.options == 5 ? AddMystery() : nullptr;
    MistoryBoxCash* cash = c.options == 3 ? AddCash() : nullptr;
    Step();  // first frame
    std::array<int, 6> count{};
    long long expectedCoins = 0;
    for (int i = 0; i < c.boxes; ++i) {
        GameObject* box = Box();
        Step();
        const std::vector<int> got = OptionsLogged();
        ASSERT_EQ(got.size(), 1u) << "box " << i;
        ++count[static_cast<std::size_t>(got[0])];
        if (mystery && got[0] == 4) expectedCoins += mystery->CashOne;
        if (mystery && got[0] == 5) expectedCoins += mystery->CashTwo;
        if (cash) expectedCoins += cash->mis[static_cast<std::size_t>(got[0] - 1)].CashAmount;
        Destroy(box);
    }
    for (int k = 1; k <= c.options; ++k) {
        const double share = static_cast<double>(count[static_cast<std::size_t>(k)]) / c.boxes;
        EXPECT_NEAR(share, 1.0 / c.options, c.tolerance) << "option " << k;
    }
    EXPECT_EQ(Coins(), expectedCoins) << "the coins of the options drawn";
    EXPECT_EQ(balance->text, std::to_string(Coins()));
}

INSTANTIATE_TEST_SUITE_P(Boxes, DrawTest,
                         ::testing::Values(DrawCase{"Mystery", 5, 4000, 0.025},
                                           DrawCase{"Cash", 3, 3000, 0.035}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(BoxesTest, Option4CoinsShowBeforeTheBoxHidesOneSecondLater) {
    AddMystery();
    Step();
    Prefs::SetInt("Coin", 1200);
    GameObject* box = nullptr;
    int before = 0;
    for (int i = 0; i < 300 && !box; ++i) {
        before = Coins();
        GameObject* b = Box();
        OptionsLogged();
        Step();
        const std::vector<int> got = OptionsLogged();
        if (got == std::vector<int>{4}) box = b;
    }
    ASSERT_NE(box, nullptr) << "no box drew Option4";
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(balance->text, std::to_string(before + 500));
    EXPECT_TRUE(box->activeSelf()) << "still shown while it opens";
    EXPECT_TRUE(box->child(0)->activeSelf()) << "opened look";
    EXPECT_FALSE(box->child(1)->activeSelf()) << "closed look";
    Step(48);  // 0.98 s after opening
    EXPECT_TRUE(box->activeSelf());
    Step(3);
    EXPECT_FALSE(box->activeSelf());
}

// A box touched again in its last second, by leaving and coming back, gives nothing;
// nor does one whose tag sits on a sphere rather than a box.
class TouchAgainTest : public BoxesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TouchAgainTest, AnOpenedBoxGivesNothingTwice) {
    AddMystery();
    AddCash();
    Step();
    GameObject* box = Box(GetParam(), Vec3(0, 0, 10));
    jeep->transform().SetPosition({0, 0, 10});
    Step();
    ASSERT_EQ(OptionsLogged().size(), 2u) << "a surprise and a sum";
    const int paid = Coins();
    EXPECT_GT(paid, 0);
    // The cash side hides the box at once; show it again to be sure it is shut too.
    box->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        jeep->transform().SetPosition({0, 0, -20});
        Step(5);
        jeep->transform().SetPosition({0, 0, 10});
        Step(5);
    }
    EXPECT_TRUE(OptionsLogged().empty());
    EXPECT_EQ(Coins(), paid);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchAgainTest, ::testing::Values(false, true),
                         [](const auto& param_info) {
                             return param_info.param ? "Sphere" : "Box";
                         });

TEST_F(BoxesTest, CashBoxPaysAndHidesAtOnce) {
    AddCash();
    Step();
    GameObject* box = Box();
    Step();
    ASSERT_EQ(OptionsLogged().size(), 1u);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(box->child(0)->activeSelf()) << "opened look shown before it hides";
    EXPECT_EQ(balance->text, std::to_string(Coins()));
}

TEST_F(BoxesTest, OnlyBoxesTaggedMistoryBoxOpen) {
    AddMystery();
    AddCash();
    Step();
    GameObject* other = Box();
    other->tag = "Nos";
    Step(3);
    EXPECT_TRUE(OptionsLogged().empty());
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(other->activeSelf());
}

TEST_F(BoxesTest, ABoxMetInTheJeepsFirstStepStillGivesItsSurprise) {
    // Jeep and box made together: the first physics step comes before the first frame.
    AddMystery();
    AddCash();
    Box();
    Step();
    EXPECT_EQ(OptionsLogged().size(), 2u);
    EXPECT_GT(Coins(), 0);
}

// The three looks on a car with three parts of each kind: parts by number, the paint
// colour, and what becomes of the paint's texture. Catalogue entry 2 is a vinyl, entry
// 1 is none (which leaves the texture as it is).
enum class Paint { Old, None, Vinyl };

struct LookCase {
    int option;       // 1, 2 or 3
    bool check;       // Check1 or Check2 (Option3 has none)
    int bodyTexture;  // the look's Body_Texture
    Paint expected;   // the paint's texture afterwards
};

class LookTest : public BoxesTest, public ::testing::WithParamInterface<LookCase> {
  protected:
    CarCustomValues* car = nullptr;
    std::shared_ptr<Texture2D> oldTexture = Texture2D::Create(2, 2);
    std::shared_ptr<Texture2D> vinyl = Texture2D::Create(2, 2);

    std::vector<Ref<GameObject>> Parts(GameObject& parent, const char* kind) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < 3; ++i) out.emplace_back(h->Create(kind + std::to_string(i), &parent));
        return out;
    }
    void MakeCar() {
        // Kept inactive: only the lists and materials matter to the boxes.
        GameObject* carObject = h->Create("Car");
        carObject->SetActive(false);
        car = carObject->AddComponent<CarCustomValues>();
        car->Front_Bumpers = Parts(*carObject, "Front");
        car->Rear_Bumpers = Parts(*carObject, "Rear");
        car->Front_Hood = Parts(*carObject, "Hood");
        car->Roof_Cages = Parts(*carObject, "Cage");
        car->Roof_Light = Parts(*carObject, "Light");
        MaterialPtr paint = Material::Create(ShaderKind::Lit, "Paint");
        paint->SetTexture("_MainTex", oldTexture);
        car->BodyMat = {paint};
        auto catalogue = std::make_shared<KELO_Wheels>();
        catalogue->wheels.resize(1);
        catalogue->wheels[0].BodyVinyls = {nullptr, nullptr, vinyl};
        car->SH_Wheels = catalogue;
        CarCustomValues::Instance = car;
    }
    // The index of the one shown part, or -2 when not exactly one shows.
    static int Shown(const std::vector<Ref<GameObject>>& parts) {
        int shown = -1, count = 0;
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i]->activeSelf()) {
                shown = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? shown : -2;
    }
};

TEST_P(LookTest, FitsTheLookThroughTheCarsCustomization) {
    const LookCase& c = GetParam();
    MakeCar();
    MistoryBox* m = AddMystery();
    m->mis[static_cast<std::size_t>(c.option - 1)] =
        MyMistory{3, 2, 1, 2, 3, c.bodyTexture, Color(0.1f, 0.6f, 0.3f, 1)};
    m->Check1 = c.option == 1 && c.check;
    m->Check2 = c.option == 2 && c.check;
    Step();
    ASSERT_NE(OpenUntil(c.option, [&] { car->BodyMat[0]->SetTexture("_MainTex", oldTexture); }),
              nullptr);
    EXPECT_EQ(Shown(car->Front_Bumpers), 2);
    EXPECT_EQ(Shown(car->Rear_Bumpers), 1);
    EXPECT_EQ(Shown(car->Front_Hood), 0);
    EXPECT_EQ(Shown(car->Roof_Cages), 1);
    EXPECT_EQ(Shown(car->Roof_Light), 2);
    const Material& paint = *car->BodyMat[0];
    const Color col = paint.GetColor("_Color");
    EXPECT_FLOAT_EQ(col.r, 0.1f);
    EXPECT_FLOAT_EQ(col.g, 0.6f);
    EXPECT_FLOAT_EQ(col.b, 0.3f);
    std::shared_ptr<Texture> expected;
    if (c.expected == Paint::Old) expected = oldTexture;
    if (c.expected == Paint::Vinyl) expected = vinyl;
    EXPECT_EQ(paint.GetTexture("_MainTex"), expected);
    if (c.check || c.option == 3) {
        EXPECT_EQ(car->BodyTextureIndex, c.bodyTexture);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, LookTest,
    ::testing::Values(LookCase{1, true, 2, Paint::Vinyl}, LookCase{1, false, 2, Paint::None},
                      LookCase{1, true, 1, Paint::None}, LookCase{2, false, 2, Paint::None},
                      LookCase{2, true, 2, Paint::Vinyl}, LookCase{3, false, 2, Paint::Vinyl},
                      LookCase{3, false, 1, Paint::Old}),
    [](const auto& param_info) {
        return "Option" + std::to_string(param_info.param.option) +
               (param_info.param.check ? "Checked" : "") + "Texture" +
               std::to_string(param_info.param.bodyTexture);
    });

TEST_F(BoxesTest, ALookNumberTheCarLacksIsLoggedAndTheOtherPartsStillFit) {
    GameObject* carObject = h->Create("Car");
    carObject->SetActive(false);
    auto* car = carObject->AddComponent<CarCustomValues>();
    GameObject* a = h->Create("BumperA", carObject);
    GameObject* b = h->Create("BumperB", carObject);
    car->Front_Bumpers = {a, b};
    GameObject* hood = h->Create("Hood", carObject);
    car->Front_Hood = {hood};
    car->BodyMat = {Material::Create()};
    CarCustomValues::Instance = car;
    MistoryBox* m = AddMystery();
    m->mis[1] = MyMistory{0, 1, 1, 1, 1, 0, Color::Red()};  // front bumper 0: none
    Step();
    ASSERT_NE(OpenUntil(2,
                        [&] {
                            a->SetActive(true);
                            b->SetActive(true);
                            hood->SetActive(false);
                        }),
              nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf()) << "the bumpers are left as they were";
    EXPECT_TRUE(hood->activeSelf()) << "the other parts still fit";
    EXPECT_TRUE(LastLogHas("no front bumper number 0"));
    EXPECT_EQ(car->BodyMat[0]->GetColor("_Color").r, 1.0f);
}

TEST_F(BoxesTest, FuelSystemNamesWhatItTouchesAndFindsTheJeep) {
    auto* fuel = jeep->AddComponent<FuelSystem>();
    Step();
    EXPECT_EQ(fuel->vehicle(), jeep);
    GameObject* pad = h->Create("FuelPad");
    pad->AddComponent<BoxCollider>(Vec3(3))->SetTrigger(true);
    Log::ClearCaptured();
    Step();
    EXPECT_TRUE(Log::Contains("SHOW THE NAME OF AN OBJFuelPad"));
}

TEST_F(BoxesTest, FuelSystemWithoutAVehicleLogsAndCarriesOn) {
    jeep->tag = "Untagged";
    auto* fuel = h->Create("Diagnostics")->AddComponent<FuelSystem>();
    Step(2);
    EXPECT_EQ(fuel->vehicle(), nullptr);
    EXPECT_TRUE(Log::Contains("FuelSystem: no object tagged Vehicle was found"));
}

}  // namespace
}  // namespace rb
