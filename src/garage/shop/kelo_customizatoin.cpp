/*
 * Runs the garage shop from the table of kinds: a button's operation reaches OpenPanel, TapItem or
 * Browse with a ShopKind, and that kind's row says which list, record field, arrows and buy button
 * to use. Each path finds the car on show, looks the item up on that car and hands its price and
 * ownership to the buy button, which makes the purchase later. OpenPanel has to run first for a
 * kind, since it copies onto the items the price and owned marks that the other two read.
 */
#include "garage/shop/kelo_customizatoin.h"

#include <functional>
#include <string>

#include "garage/shop/btn_reference.h"
#include "garage/shop/buybtn_value_ref.h"
#include "platform/core/bindings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/event_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "shell/sound/sound_manager_tassel_9.h"

namespace rb {

RB_CLASS_DEF(KELO_Customizatoin)
RB_BINDABLE(KELO_Customizatoin, BACK_On);
RB_BINDABLE(KELO_Customizatoin, BACK_OFF);

namespace {

// The per-kind operations, under the names the table of kinds gives them.
struct ShopOperations {
    // Registers four operations for each kind (open, tap, right, left) and a second tap where
    // alsoTap is set, as it is for the wheel and rim textures: 8 x 4 + 2 = 34 in all. A new row in
    // the table is bound here without further code.
    ShopOperations() {
        using K = KELO_Customizatoin;
        auto add = [](const char* name, std::function<void(K&)> run) {
            Bindings::Register({"KELO_Customizatoin", name, false,
                                [run](Behaviour& b, int) { run(static_cast<K&>(b)); },
                                detail::InstanceGetter<K>()});
        };
        for (const ShopCategory& c : ShopCategories()) {
            const ShopKind kind = c.kind;
            add(c.openOp, [kind](K& shop) { shop.OpenPanel(kind); });
            add(c.tapOp, [kind](K& shop) { shop.TapItem(kind); });
            if (c.alsoTap) add(c.alsoTap, [kind](K& shop) { shop.TapItem(kind); });
            const std::string arrows = std::string("Change_") + c.code;
            add((arrows + "_R").c_str(), [kind](K& shop) { shop.Browse(kind, 1); });
            add((arrows + "_L").c_str(), [kind](K& shop) { shop.Browse(kind, -1); });
        }
    }
};
// Initialising this constant is what registers the operations. The table is constexpr, so it is
// ready even if this runs before other source files have set up their statics.
const ShopOperations kShopOperations;

void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// The first shop created becomes Instance; a later one destroys itself and leaves Instance, with
// its browse indexes, as it was.
void KELO_Customizatoin::OnCreate() {
    if (Instance && Instance.get() != this) {
        Destroy(this);
        return;
    }
    Instance = this;
}

// Initialises browse_, once per controller. The body texture and the five part kinds start at 1,
// the wheel and rim textures at 0.
std::array<int, kShopKindCount> KELO_Customizatoin::StartIndexes() {
    std::array<int, kShopKindCount> start{};
    for (const ShopCategory& c : ShopCategories()) start[static_cast<int>(c.kind)] = c.start;
    return start;
}

int KELO_Customizatoin::BrowseIndex(ShopKind kind) const {
    return browse_[static_cast<int>(kind)];
}

// Follows the row's buyButton into the menu. No menu, an unset button and a button without a
// BuybtnValueRef all give one logged line and null; callers then leave the button alone.
BuybtnValueRef* KELO_Customizatoin::BuyButton(const ShopCategory& c) {
    MianMenu* menu = MianMenu::Instance.get();
    const Ref<GameObject>* button = menu ? &(menu->*c.buyButton) : nullptr;
    BuybtnValueRef* ref = button && *button ? (*button)->GetComponent<BuybtnValueRef>() : nullptr;
    if (!ref) Log::Error(Cat("Shop: no buy button for ", c.name));
    return ref;
}

void KELO_Customizatoin::OpenPanel(ShopKind kind) {
    const ShopCategory& c = Category(kind);
    CarCustomValues* cv = ShopCar();
    if (!cv) return;
    const CarPrefData& record = cv->PrefDataInstance;
    // Owned items first, the last one bought first of all. A damaged record may list
    // any number of indexes that name no item: one line says so, not one per index.
    std::size_t missing = 0;
    int firstMissing = 0;
    // Each item's parent goes to the front in turn, so a bought list of 2, 5 ends with 5 first and
    // 2 behind it. Owned marks are set here but not cleared.
    for (int i : record.*c.bought) {
        BtnReference* item = FindShopItem(c, *cv, i);
        if (!item) {
            // Keeps the first bad index and counts the rest: 7, 9, 12 are reported as 3 indexes,
            // the first 7.
            if (missing++ == 0) firstMissing = i;
            continue;
        }
        item->isUnlocked = true;
        if (GameObject* holder = item->gameObject().parent()) holder->SetAsFirstSibling();
    }
    if (missing > 0)
        Log::Error(Cat("Shop: ", cv->JasonName, " lists ", missing, " bought ", c.name,
                       missing == 1 ? " index" : " indexes", " that name no item (the first ",
                       firstMissing, "); skipped"));
    // One price covers the whole kind. It goes onto every item, owned or not, for TapItem and
    // Browse to read.
    const int price = cv->*c.price;
    for (const Ref<GameObject>& o : cv->*c.items)
        if (BtnReference* item = o ? o->GetComponent<BtnReference>() : nullptr) item->price = price;
    const int s = record.*c.choice;
    if (!c.texture && s < 0) return;  // no part chosen: the button stays as it was
    BtnReference* chosen = ShopItem(c, *cv, s);
    if (!chosen) return;
    // This comes after the owned items were moved, so the chosen texture lands ahead of even the
    // last one bought. Parts keep the purchase order.
    if (c.texture)
        if (GameObject* holder = chosen->gameObject().parent()) holder->SetAsFirstSibling();
    // The selected flag counts only for an owned item: a chosen one that is not marked unlocked
    // still shows "Buy" and the price.
    if (BuybtnValueRef* button = BuyButton(c))
        button->SetBtnState(price, chosen->isUnlocked, true, s);
}

// The item comes from the event system, not an argument, so this must run while the tapped button
// is still the selected object.
void KELO_Customizatoin::TapItem(ShopKind kind) {
    const ShopCategory& c = Category(kind);
    ui::EventSystem* events = ui::EventSystem::Current();
    GameObject* tapped = events ? events->currentSelectedGameObject() : nullptr;
    BtnReference* item = tapped ? tapped->GetComponent<BtnReference>() : nullptr;
    if (!item) {
        Log::Error(Cat("Shop: the tapped object is no ", c.name, " item"));
        return;
    }
    CarCustomValues* cv = ShopCar();
    if (!cv) return;
    const int i = item->index;
    // The panel's buttons serve every car; whether item i is owned, and its price, are
    // kept on the car's own item i (the tapped object itself when the car's list holds
    // the buttons).
    BtnReference* owned = ShopItem(c, *cv, i);
    if (!owned) return;
    (cv->*c.display)(i);
    if (BuybtnValueRef* button = BuyButton(c))
        button->SetBtnState(owned->price, owned->isUnlocked, i == cv->PrefDataInstance.*c.choice,
                            i);
}

void KELO_Customizatoin::Browse(ShopKind kind, int step) {
    const ShopCategory& c = Category(kind);
    int& b = browse_[static_cast<int>(kind)];
    const Ref<GameObject>& right = this->*c.right;
    const Ref<GameObject>& left = this->*c.left;
    if (step > 0 && b < 0) return;
    if (step < 0 && b > c.last) return;
    CarCustomValues* cv = ShopCar();
    if (!cv) return;
    // An item the car does not have is refused before the index moves.
    BtnReference* item = ShopItem(c, *cv, b + step);
    // In a list of six items, 0 to 5, a step right from 5 looks for item 6, finds none and leaves
    // the index at 5.
    if (!item) return;
    b += step;
    if (SoundManagerTassel_9* sound = SoundManagerTassel_9::instance.get())
        sound->PlaySingle(sound->CarHit);
    (cv->*c.display)(b);
    if (BuybtnValueRef* button = BuyButton(c))
        button->SetBtnState(item->price, item->isUnlocked, b == cv->PrefDataInstance.*c.choice, b);
    // The arrow pointing back is shown, since there is now an item to return to, and the arrow
    // ahead is hidden at its end. Hoods start at 1: four steps right reach 5 and hide the right
    // arrow, while one step left reaches 0 and hides the left.
    if (step > 0) {
        Show(left, true);
        if (b >= c.last) {
            Show(right, false);
            Show(left, true);
        }
    } else {
        Show(right, true);
        if (b <= 0) {
            Show(left, false);
            Show(right, true);
        }
    }
}

void KELO_Customizatoin::OpenBodyTextureChangingPanel() {
    OpenPanel(ShopKind::BodyTexture);
}
void KELO_Customizatoin::OpenWheelTextureChangingPanel() {
    OpenPanel(ShopKind::WheelTexture);
}
void KELO_Customizatoin::OpenRimTextureChangingPanel() {
    OpenPanel(ShopKind::RimTexture);
}
void KELO_Customizatoin::OpenFrontBumperChangingPanel() {
    OpenPanel(ShopKind::FrontBumper);
}
void KELO_Customizatoin::OpenHoodChangingPanel() {
    OpenPanel(ShopKind::Hood);
}
void KELO_Customizatoin::OpenRareBumperChangingPanel() {
    OpenPanel(ShopKind::RearBumper);
}
void KELO_Customizatoin::OpenRoofCagesChangingPanel() {
    OpenPanel(ShopKind::RoofCage);
}
void KELO_Customizatoin::OpenLightChangingPanel() {
    OpenPanel(ShopKind::RoofLight);
}

void KELO_Customizatoin::ChangeBodyTexture() {
    TapItem(ShopKind::BodyTexture);
}
// The same tap as ChangeWheelTexture; the table binds this second name through alsoTap.
void KELO_Customizatoin::ChangeWheelColor() {
    TapItem(ShopKind::WheelTexture);
}
void KELO_Customizatoin::ChangeWheelTexture() {
    TapItem(ShopKind::WheelTexture);
}
void KELO_Customizatoin::ChangeRimColor() {
    TapItem(ShopKind::RimTexture);
}
void KELO_Customizatoin::ChangeRimTexture() {
    TapItem(ShopKind::RimTexture);
}
void KELO_Customizatoin::ChangeFrontBumper() {
    TapItem(ShopKind::FrontBumper);
}
void KELO_Customizatoin::ChangeHoods() {
    TapItem(ShopKind::Hood);
}
void KELO_Customizatoin::ChangeRearBumper() {
    TapItem(ShopKind::RearBumper);
}
void KELO_Customizatoin::ChangeRoofCages() {
    TapItem(ShopKind::RoofCage);
}
void KELO_Customizatoin::ChangeLights() {
    TapItem(ShopKind::RoofLight);
}

void KELO_Customizatoin::Change_BT_R() {
    Browse(ShopKind::BodyTexture, 1);
}
void KELO_Customizatoin::Change_BT_L() {
    Browse(ShopKind::BodyTexture, -1);
}
void KELO_Customizatoin::Change_WT_R() {
    Browse(ShopKind::WheelTexture, 1);
}
void KELO_Customizatoin::Change_WT_L() {
    Browse(ShopKind::WheelTexture, -1);
}
void KELO_Customizatoin::Change_RT_R() {
    Browse(ShopKind::RimTexture, 1);
}
void KELO_Customizatoin::Change_RT_L() {
    Browse(ShopKind::RimTexture, -1);
}
void KELO_Customizatoin::Change_FB_R() {
    Browse(ShopKind::FrontBumper, 1);
}
void KELO_Customizatoin::Change_FB_L() {
    Browse(ShopKind::FrontBumper, -1);
}
void KELO_Customizatoin::Change_HD_R() {
    Browse(ShopKind::Hood, 1);
}
void KELO_Customizatoin::Change_HD_L() {
    Browse(ShopKind::Hood, -1);
}
void KELO_Customizatoin::Change_RB_R() {
    Browse(ShopKind::RearBumper, 1);
}
void KELO_Customizatoin::Change_RB_L() {
    Browse(ShopKind::RearBumper, -1);
}
void KELO_Customizatoin::Change_RC_R() {
    Browse(ShopKind::RoofCage, 1);
}
void KELO_Customizatoin::Change_RC_L() {
    Browse(ShopKind::RoofCage, -1);
}
void KELO_Customizatoin::Change_RL_R() {
    Browse(ShopKind::RoofLight, 1);
}
void KELO_Customizatoin::Change_RL_L() {
    Browse(ShopKind::RoofLight, -1);
}

// Switches the whole game object of whichever vehicle is active at the time of the call; with
// none, nothing happens.
void KELO_Customizatoin::BACK_On() {
    if (VehicleController* vehicle = VehicleManager::ActiveVehicle())
        vehicle->gameObject().SetActive(true);
}

void KELO_Customizatoin::BACK_OFF() {
    if (VehicleController* vehicle = VehicleManager::ActiveVehicle())
        vehicle->gameObject().SetActive(false);
}

}  // namespace rb
