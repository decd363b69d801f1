// Axes and named buttons: the bindings of key_bindings.h over this frame's keys, pads,
// mouse and virtual input.

#include <algorithm>
#include <cmath>

#include "platform/input/input_system.h"
#include "platform/input/key_bindings.h"

namespace rb {

namespace {

// Of two sources the one pushed further wins, so a resting stick never cancels a key.
float Stronger(float a, float b) {
    // On a tie the first argument stays: Stronger(1, -1) is 1.
    return std::abs(b) > std::abs(a) ? b : a;
}

}  // namespace

void InputSystem::UpdateAxes(float dt) {
    const auto axes = DefaultAxes();
    // Existing entries keep their values, as each smoothed value is the starting point of the next
    // frame's step.
    smoothed_.resize(axes.size(), 0.0f);
    pressed_.resize(axes.size(), 0.0f);
    for (std::size_t i = 0; i < axes.size(); ++i) {
        const AxisBinding& a = axes[i];
        // Mouse axes are skipped but keep their slot, so index i means the same binding here and
        // in Axis().
        if (a.kind != AxisBinding::Kind::Buttons) continue;
        bool up = false, down = false;
        for (Key k : a.positiveKeys) up = up || key(k).held;
        for (Key k : a.negativeKeys) down = down || key(k).held;
        for (const GamepadState& p : pads_) {
            for (GamepadButton b : a.positivePadButtons) up = up || p.button(b).held;
            for (GamepadButton b : a.negativePadButtons) down = down || p.button(b).held;
        }
        // Both sides held cancel out: 1 - 1 = 0, which SmoothAxis treats as nothing pressed.
        pressed_[i] = static_cast<float>(up) - static_cast<float>(down);
        smoothed_[i] = SmoothAxis(smoothed_[i], pressed_[i], dt, a.smoothing);
    }
}

bool InputSystem::Axis(std::string_view name, float& smoothed, float& raw) const {
    const float* virtualValue = virtual_.axis(name);
    const float v = virtualValue ? *virtualValue : 0.0f;
    const AxisBinding* a = FindAxisBinding(name);
    if (!a) {
        // A name known only to the virtual input has no smoothing, so both results are its value.
        smoothed = raw = v;
        return virtualValue != nullptr;
    }
    switch (a->kind) {
        case AxisBinding::Kind::Buttons: {
            // The index comes from pointer distance, so FindAxisBinding must return an element of
            // DefaultAxes() itself, not a copy.
            const std::size_t i = static_cast<std::size_t>(a - DefaultAxes().data());
            // Before the first UpdateAxes the vectors may still be empty, and the axis then reads
            // 0.
            const float s = i < smoothed_.size() ? smoothed_[i] : 0.0f;
            const float r = i < pressed_.size() ? pressed_[i] : 0.0f;
            float pad = 0;
            for (const GamepadState& p : pads_) {
                float sum = 0;
                for (const PadAxisSource& src : a->padAxes) sum += p.axis(src.axis) * src.scale;
                // Sources of one pad add up and are clamped, so 0.7 + 0.7 gives 1; between pads
                // the stronger one wins.
                pad = Stronger(pad, std::clamp(sum, -1.0f, 1.0f));
            }
            // Only the key part differs between the two results; pad and virtual values go into
            // both unsmoothed.
            smoothed = Stronger(Stronger(s, pad), v);
            raw = Stronger(Stronger(r, pad), v);
            return true;
        }
        case AxisBinding::Kind::MouseX:
            smoothed = mouseDelta_.x * a->mouseScale;
            break;
        case AxisBinding::Kind::MouseY:
            smoothed = mouseDelta_.y * a->mouseScale;
            break;
        case AxisBinding::Kind::MouseScroll:
            smoothed = mouseScroll_.y * a->mouseScale;
            break;
    }
    smoothed = Stronger(smoothed, v);
    // Mouse axes are already per-frame amounts, so raw equals smoothed, and neither is clamped to
    // -1..1.
    raw = smoothed;
    return true;
}

bool InputSystem::Button(std::string_view name, bool& held, bool& down, bool& up) const {
    held = down = up = false;
    // Merges sources with "or", so `down` can be true for a second key while a first one is
    // already held.
    auto take = [&](const ButtonState& b) {
        held = held || b.held;
        down = down || b.Down(frame_);
        up = up || b.Up(frame_);
    };
    const ButtonBinding* binding = FindButtonBinding(name);
    const ButtonState* virtualButton = virtual_.button(name);
    // False means that the name is unknown, not that the button is up.
    if (!binding && !virtualButton) return false;
    if (binding) {
        for (Key k : binding->keys) take(key(k));
        for (const GamepadState& p : pads_)
            for (GamepadButton b : binding->padButtons) take(p.button(b));
    }
    if (virtualButton) take(*virtualButton);
    return true;
}

}  // namespace rb
