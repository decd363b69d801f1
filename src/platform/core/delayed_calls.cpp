/*
 * Holds pending calls in one list and runs those whose time has come. Cancelling only marks an
 * entry, so it can happen while Run is going through the list; Run erases marked entries at the
 * end of its pass. A pending entry is counted in its owner's invokeCount_, which is lowered once,
 * when the call is cancelled or run.
 */
#include "platform/core/delayed_calls.h"

#include <algorithm>

#include "platform/core/behaviour.h"

namespace rb {

void DelayedCalls::Add(Behaviour& owner, std::string_view name, double dueTime,
                       std::function<void()> fn) {
    calls_.push_back(
        {&owner, owner.Token(), std::string(name), dueTime, nextOrder_++, std::move(fn)});
    ++owner.invokeCount_;
}

void DelayedCalls::Cancel(const Behaviour& owner) {
    for (Call& c : calls_)
        if (!c.cancelled && c.owner == &owner) {
            c.cancelled = true;
            --c.owner->invokeCount_;
        }
}

void DelayedCalls::Cancel(const Behaviour& owner, std::string_view name) {
    for (Call& c : calls_)
        if (!c.cancelled && c.owner == &owner && c.name == name) {
            c.cancelled = true;
            --c.owner->invokeCount_;
        }
}

bool DelayedCalls::Has(const Behaviour& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == &owner && c.name == name;
    });
}

void DelayedCalls::Run(double now) {
    if (calls_.empty()) return;
    // Pick the due calls first: a call may add or cancel others while it runs.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Call& c : calls_)
        if (!c.cancelled && c.due <= now) due.emplace_back(c.due, c.order);
    // Pairs sort by due time, then by order: (2.0, 4), (1.5, 7), (2.0, 3) run as 7, 3, 4.
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const std::uint64_t order = entry.second;
        auto it = std::find_if(calls_.begin(), calls_.end(),
                               [order](const Call& c) { return c.order == order; });
        if (it == calls_.end() || it->cancelled) continue;
        // The owner is gone, so its counter must not be touched.
        if (!it->ownerToken->target) {
            it->cancelled = true;
            continue;
        }
        // Marked and uncounted before running, so inside fn the call no longer shows as pending
        // and cancelling cannot count it twice.
        it->cancelled = true;
        --it->owner->invokeCount_;
        std::function<void()> fn = std::move(it->fn);
        fn();  // may push to calls_, invalidating `it`
    }
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
        calls_.end());
}

}  // namespace rb
