/*
 * Turns move, step, submit, cancel and browse commands into focus changes or clicks within one
 * panel at a time. A command picks the scope drawn last, settles which widget in it holds the
 * focus, then either records a new focus in the scope or clicks a widget through the EventSystem.
 * The focus is stored in the scope and checked again at each use, because widgets can vanish or
 * stop being interactable between commands. Commands only switch the ring on; the per-frame
 * update, run after them, places it around whatever then has the focus.
 */
#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"

namespace rb::ui {

namespace {

// Navigators form a chain through previous_, a bare pointer, so they need destroying newest first.
FocusNavigator* g_current = nullptr;
// Holds scopes in the order they came up, which ActiveScope relies on to break ties.
std::vector<FocusScope*> g_active;

// Where an object stands in the draw order: its root canvas's sorting order, its
// scene (the active one first), then its index at each level from the scene root.
std::vector<long> DrawKey(const GameObject& object, const Engine& engine) {
    // Filled from the least significant part to the most, then reversed. The second child of the
    // first root in the active scene, on a canvas of order 5, pushes 1, 0, 0, 5 and gives the key
    // 5, 0, 0, 1. A parent's key is a prefix of its child's and compares lower, so a nested scope
    // ranks above the one around it.
    std::vector<long> path;
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent()) {
        const GameObject& parent = *o->parent();
        for (std::size_t i = 0; i < parent.childCount(); ++i)
            if (parent.child(i) == o) path.push_back(static_cast<long>(i));
    }
    const Scene& scene = o->scene();
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i) == o) path.push_back(static_cast<long>(i));
    path.push_back(&scene == engine.activeScene() ? 0 : 1);
    const Canvas* canvas = Canvas::RootOf(object);
    path.push_back(canvas ? canvas->sortingOrder : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

// The nearest active scope at or above `object`.
const FocusScope* OwningScope(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (FocusScope* s : o->GetComponents<FocusScope>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Takes null, so callers can pass a Ref's pointer without testing it first.
bool Alive(const Selectable* s) {
    return s && s->isActiveAndEnabled() && s->IsInteractable();
}

// Gives nothing for a widget under a pixel in either size or wholly off screen; one that is partly
// on screen keeps its full, unclipped rectangle. Touching the edge counts as off: at x -50 a width
// of 50 ends at 0 and is dropped, a width of 51 is kept.
std::optional<Rect> VisibleRect(const Selectable& s) {
    std::optional<Rect> r = ScreenRect(s.gameObject());
    if (!r || r->width < 1 || r->height < 1) return std::nullopt;
    const Vec2 screen = Screen::size();
    if (r->xMax() <= 0 || r->yMax() <= 0 || r->x >= screen.x || r->y >= screen.y)
        return std::nullopt;
    return r;
}

// Walks the tree depth first and skips the whole subtree of an inactive object or of another
// active scope. A nested scope that is disabled does not stop the walk, so its widgets fall to the
// outer scope, as they do in OwningScope.
void Collect(const GameObject& object, const FocusScope& scope, std::vector<Selectable*>& out) {
    if (!object.activeInHierarchy()) return;
    for (FocusScope* s : object.GetComponents<FocusScope>())
        if (s != &scope && s->isActiveAndEnabled()) return;  // a scope of its own
    for (Selectable* s : object.GetComponents<Selectable>())
        if (Alive(s) && VisibleRect(*s)) out.push_back(s);
    for (std::size_t i = 0; i < object.childCount(); ++i) Collect(*object.child(i), scope, out);
}

// Rows of this height read as one line, left to right.
constexpr float kRowPixels = 16;

// The zero fallback does not affect the sort in Candidates, as Collect has already dropped widgets
// without a visible rectangle.
Vec2 Centre(const Selectable& s) {
    const std::optional<Rect> r = VisibleRect(s);
    return r ? r->center() : Vec2{0, 0};
}

// Screen y runs upwards, so Up is positive.
Vec2 Unit(NavDirection d) {
    switch (d) {
        case NavDirection::Up:
            return {0, 1};
        case NavDirection::Down:
            return {0, -1};
        case NavDirection::Left:
            return {-1, 0};
        case NavDirection::Right:
            return {1, 0};
    }
    return {0, 0};
}

bool Horizontal(NavDirection d) {
    return d == NavDirection::Left || d == NavDirection::Right;
}

}  // namespace

// --- FocusScope -------------------------------------------------------------------

const std::vector<FocusScope*>& FocusScope::Active() {
    return g_active;
}

// lastFocused survives from the last time the scope was up, but with movedByPlayer cleared Resolve
// prefers a usable defaultFocus to it.
void FocusScope::OnActivate() {
    movedByPlayer = false;
    g_active.push_back(this);
}

void FocusScope::OnDeactivate() {
    std::erase(g_active, this);
}

// --- FocusNavigator ---------------------------------------------------------------

FocusNavigator::FocusNavigator(Engine& engine) : engine_(engine), previous_(g_current) {
    g_current = this;
}

FocusNavigator::~FocusNavigator() {
    if (g_current == this) g_current = previous_;
    // The ring lives in the engine's persistent scene, so no scene change removes it for us; the
    // engine must outlive the navigator.
    if (GameObject* ring = ring_.get()) engine_.Destroy(ring);
}

FocusNavigator* FocusNavigator::Current() {
    return g_current;
}

FocusScope* FocusNavigator::ActiveScope() const {
    FocusScope* top = nullptr;
    std::vector<long> topKey;
    for (FocusScope* s : g_active) {
        // A scope under no canvas has no place in the draw order and cannot take the keys.
        if (!s->isActiveAndEnabled() || !Canvas::RootOf(s->gameObject())) continue;
        std::vector<long> key = DrawKey(s->gameObject(), engine_);
        // Testing for "not lower" lets an equal key replace the top, so of two scopes that tie,
        // the one activated later wins.
        if (!top ||
            !std::lexicographical_compare(key.begin(), key.end(), topKey.begin(), topKey.end())) {
            top = s;
            topKey = std::move(key);
        }
    }
    return top;
}

std::vector<Selectable*> FocusNavigator::Candidates(const FocusScope& scope) const {
    std::vector<Selectable*> out;
    Collect(scope.gameObject(), scope, out);
    // Rows are fixed bands, not a "within 16 pixels" test, which would not be transitive and would
    // break the sort. Negating y puts the top row first: centres at y 600 and 595 both fall in row
    // -38, and 580 falls in row -37, after them. Widgets with equal positions keep their tree
    // order.
    std::stable_sort(out.begin(), out.end(), [](const Selectable* a, const Selectable* b) {
        const Vec2 ca = Centre(*a), cb = Centre(*b);
        const int rowA = static_cast<int>(std::floor(-ca.y / kRowPixels));
        const int rowB = static_cast<int>(std::floor(-cb.y / kRowPixels));
        return rowA != rowB ? rowA < rowB : ca.x < cb.x;
    });
    return out;
}

// Asks of one widget what Collect asks while walking, so a stored focus is held to the same
// conditions as a candidate.
bool FocusNavigator::Usable(const Selectable* s, const FocusScope& scope) const {
    return Alive(s) && VisibleRect(*s) && OwningScope(s->gameObject()) == &scope;
}

// Settles the focus and writes it back to lastFocused. None of the choices made here sets
// movedByPlayer, so a defaultFocus that becomes usable later can still take over from a fallback.
Selectable* FocusNavigator::Resolve(FocusScope& scope) {
    Selectable* current = scope.lastFocused.get();
    Selectable* preferred = scope.defaultFocus.get();
    if (Usable(current, scope)) {
        if (current != preferred && !scope.movedByPlayer && Usable(preferred, scope))
            scope.lastFocused = preferred;
        return scope.lastFocused.get();
    }
    if (Usable(preferred, scope)) {
        scope.lastFocused = preferred;
    } else {
        const std::vector<Selectable*> all = Candidates(scope);
        // Clears the focus when the scope has no candidate; callers must expect null.
        scope.lastFocused = all.empty() ? nullptr : all.front();
    }
    return scope.lastFocused.get();
}

Selectable* FocusNavigator::Focused() {
    FocusScope* scope = ActiveScope();
    return scope && scope->navigable ? Resolve(*scope) : nullptr;
}

void FocusNavigator::SetFocus(FocusScope& scope, Selectable* widget, bool byPlayer) {
    scope.lastFocused = widget;
    // Stays set until the scope is next activated, and keeps defaultFocus from pulling the focus
    // back.
    if (byPlayer) scope.movedByPlayer = true;
}

bool FocusNavigator::Focus(Selectable& widget) {
    FocusScope* scope = ActiveScope();
    if (!scope || !Usable(&widget, *scope)) return false;
    SetFocus(*scope, &widget, true);
    return true;
}

// Goes through the same down, up and click events as a pointer, so handlers run before this
// returns and may close the panel or destroy the widget.
bool FocusNavigator::Press(Selectable& widget) {
    if (dynamic_cast<Slider*>(&widget)) return false;
    EventSystem* events = EventSystem::Current();
    return events && events->Click(widget.gameObject()).ok;
}

bool FocusNavigator::AdjustSlider(Selectable& widget, NavDirection direction) {
    auto* slider = dynamic_cast<Slider*>(&widget);
    if (!slider || !Horizontal(direction)) return false;
    const float range = slider->maxValue() - slider->minValue();
    // A twentieth of the range, but at least 1 for whole numbers: 0 to 1 moves by 0.05, while a
    // whole-number slider from 0 to 50 rounds 2.5 to 3.
    float step = range / 20;
    if (slider->wholeNumbers()) step = std::max(1.0f, std::round(step));
    const float sign = direction == NavDirection::Right ? 1.0f : -1.0f;
    const float before = slider->value();
    slider->SetValue(before + sign * step);
    // An unchanged value reports false, which lets Move go on to look for a neighbouring widget.
    return slider->value() != before;
}

bool FocusNavigator::Move(NavDirection direction) {
    FocusScope* scope = ActiveScope();
    if (!scope) return false;
    // Tested before navigable, so a tip that is not navigable still closes on a key.
    if (scope->anyKeyCloses) return Cancel();
    if (!scope->navigable) return false;
    SetRingShown(true);
    if (scope->browseWithLeftRight) {
        if (Horizontal(direction)) return Browse(direction == NavDirection::Right ? 1 : -1);
        return Step(direction == NavDirection::Down ? 1 : -1);
    }
    Selectable* current = Resolve(*scope);
    if (!current) return false;  // Resolve only returns visible widgets
    // The slider comes first, so Left and Right change its value before they can leave it.
    if (AdjustSlider(*current, direction)) return true;
    // The nearest widget ahead, best first: one level with the focused one (their
    // extents across the move overlap), then one within 45 degrees of the move, then
    // any further round. A sideways offset counts twice, so the one in line wins.
    const std::optional<Rect> here = VisibleRect(*current);
    const Vec2 from = here->center();
    const Vec2 ahead = Unit(direction);
    Selectable* best = nullptr;
    int bestTier = 3;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : Candidates(*scope)) {
        if (s == current) continue;
        const Rect there = *VisibleRect(*s);
        const Vec2 d = there.center() - from;
        const float along = d.x * ahead.x + d.y * ahead.y;
        // Drops widgets behind the focused one or less than a pixel ahead.
        if (along < 1) continue;
        // The cross product with a unit vector gives the distance off the line of movement.
        const float aside = std::abs(d.x * ahead.y - d.y * ahead.x);
        const bool level = Horizontal(direction)
                               ? there.yMin() < here->yMax() && here->yMin() < there.yMax()
                               : there.xMin() < here->xMax() && here->xMin() < there.xMax();
        const int tier = level ? 0 : aside <= along ? 1 : 2;
        const float score = along + 2 * aside;
        // The tier outranks the score. Moving right from a 40 pixel square centred on (100, 100),
        // a widget centred on (300, 100) is level and scores 200; a 20 pixel one on (150, 150) is
        // on the diagonal and scores 50 + 2 * 50 = 150, yet the level one wins. Full ties keep the
        // earlier in reading order.
        if (tier < bestTier || (tier == bestTier && score < bestScore)) {
            bestTier = tier;
            bestScore = score;
            best = s;
        }
    }
    if (!best) return false;
    SetFocus(*scope, best, true);
    return true;
}

bool FocusNavigator::Step(int delta) {
    FocusScope* scope = ActiveScope();
    if (!scope) return false;
    if (scope->anyKeyCloses) return Cancel();
    if (!scope->navigable || delta == 0) return false;
    SetRingShown(true);
    Selectable* current = Resolve(*scope);
    const std::vector<Selectable*> all = Candidates(*scope);
    if (all.size() < 2 || !current) return false;
    const auto at = std::find(all.begin(), all.end(), current);
    const long n = static_cast<long>(all.size());
    const long i = at == all.end() ? 0 : at - all.begin();
    // The remainder of a negative number is negative in C++, hence the added n: with five widgets,
    // stepping back from 0 gives -1, then 4, and stepping on from 4 gives 0.
    const long next = ((i + delta) % n + n) % n;
    SetFocus(*scope, all[static_cast<std::size_t>(next)], true);
    return true;
}

bool FocusNavigator::Submit() {
    FocusScope* scope = ActiveScope();
    if (!scope) return false;
    if (scope->anyKeyCloses) return Cancel();
    if (!scope->navigable) return false;
    SetRingShown(true);
    Selectable* current = Resolve(*scope);
    return current && Press(*current);
}

bool FocusNavigator::Cancel() {
    FocusScope* scope = ActiveScope();
    if (!scope) return false;
    Selectable* target = scope->cancel.get();
    // A tip without a live cancel widget presses its focused widget instead. The other commands
    // forward here for such scopes, so this must not call back into them.
    if (!Alive(target) && scope->anyKeyCloses) target = Resolve(*scope);
    if (!Alive(target)) return false;
    // Done before the press, since click handlers may destroy the scope.
    if (scope->navigable) SetRingShown(true);
    return Press(*target);
}

// Works in scopes that are not navigable and leaves the ring as it is; only the sign of delta
// matters.
bool FocusNavigator::Browse(int delta) {
    FocusScope* scope = ActiveScope();
    if (!scope || delta == 0) return false;
    if (scope->anyKeyCloses) return Cancel();
    Selectable* target = (delta < 0 ? scope->previous : scope->next).get();
    if (!Alive(target)) return false;
    return Press(*target);
}

// --- the ring ---------------------------------------------------------------------

void FocusNavigator::SetRingShown(bool shown) {
    // Showing only sets the flag, and the next Update draws the ring; hiding takes effect at once.
    ringShown_ = shown;
    if (!shown) HideRing();
}

bool FocusNavigator::RingRect(Rect& out) const {
    const GameObject* ring = ring_.get();
    if (!ring || !ring->activeInHierarchy()) return false;
    const std::optional<Rect> r = ScreenRect(*ring->child(0));
    if (!r) return false;
    out = *r;
    return true;
}

void FocusNavigator::Update() {
    if (!ringShown_) return;
    Selectable* focused = Focused();
    const std::optional<Rect> r = focused ? VisibleRect(*focused) : std::nullopt;
    // Leaves ringShown_ set, so the ring returns by itself once a widget has the focus again.
    if (!r) return HideRing();
    // The gap and the ring's width go on each side: a widget at x 50, 100 wide, gets a frame at x
    // 40, 120 wide.
    const float grow = kRingGap + kRingWidth;
    PlaceRing({r->x - grow, r->y - grow, r->width + 2 * grow, r->height + 2 * grow});
}

void FocusNavigator::PlaceRing(const Rect& around) {
    if (!ring_) {
        // In screen pixels over everything: a light frame inside a dark one, so it
        // reads on the sand buttons and on the dark panels alike.
        GameObject* canvas =
            CreateCanvas(engine_.persistentScene(), "FocusRing", kRingSortingOrder);
        Canvas* c = canvas->GetComponent<Canvas>();
        // Makes one canvas unit one screen pixel, so the rectangle from Update can be used
        // unconverted.
        c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        c->scaleFactor = 1;
        GameObject* frame = CreateUiObject(*canvas, "Frame");
        UiRect* fr = frame->GetComponent<UiRect>();
        // Anchor and pivot at the bottom left make anchoredPosition the frame's lower left corner.
        fr->SetAnchor({0, 0});
        fr->pivot = {0, 0};
        const struct {
            const char* name;
            float grow, width;
            Color color;
        } layers[] = {{"Edge", 2, kRingWidth + 4, Color(0.05f, 0.06f, 0.08f, 0.9f)},
                      {"Light", 0, kRingWidth, Color(1, 0.93f, 0.45f, 1)}};
        for (const auto& layer : layers) {
            GameObject* outline = CreateUiObject(*frame, layer.name);
            outline->GetComponent<UiRect>()->Stretch(-layer.grow);
            // Top, bottom, left, right: each bar along one side, inside the outline.
            const struct {
                Vec2 min, max;
            } sides[] = {{{0, 1}, {1, 1}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
            for (const auto& side : sides) {
                Image* bar = CreateImage(*outline, "Bar");
                bar->color = layer.color;
                // The ring lies above every widget and would otherwise take the presses meant for
                // those below it.
                bar->raycastTarget = false;
                UiRect* r = bar->gameObject().GetComponent<UiRect>();
                r->anchorMin = side.min;
                r->anchorMax = side.max;
                const bool across = side.min.y == side.max.y;
                // The pivot sits on the bar's own side, so its thickness grows inwards; the top
                // bar, for one, has pivot (0.5, 1) and hangs down from the edge.
                r->pivot = {across ? 0.5f : side.min.x, across ? side.min.y : 0.5f};
                r->anchoredPosition = {0, 0};
                r->sizeDelta = across ? Vec2{0, layer.width} : Vec2{layer.width, 0};
            }
        }
        ring_ = canvas;
    }
    GameObject* ring = ring_.get();
    UiRect* fr = ring->child(0)->GetComponent<UiRect>();
    fr->anchoredPosition = around.min();
    fr->sizeDelta = around.size();
    // Runs each frame, so it switches the object on only when HideRing had put it off.
    if (!ring->activeSelf()) ring->SetActive(true);
}

void FocusNavigator::HideRing() {
    if (GameObject* ring = ring_.get(); ring && ring->activeSelf()) ring->SetActive(false);
}

}  // namespace rb::ui
