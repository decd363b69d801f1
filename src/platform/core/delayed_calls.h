#pragma once
// Calls scheduled a number of scaled seconds ahead, owned by a behaviour.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"

namespace rb {

class Behaviour;

class DelayedCalls {
  public:
    void Add(Behaviour& owner, std::string_view name, double dueTime, std::function<void()> fn);
    void Cancel(const Behaviour& owner);
    void Cancel(const Behaviour& owner, std::string_view name);
    bool Has(const Behaviour& owner, std::string_view name) const;
    // Runs every call due at `now`, in the order they fall due. Calls added while
    // running wait for the next pass.
    void Run(double now);
    void Clear() { calls_.clear(); }
    std::size_t size() const { return calls_.size(); }

  private:
    struct Call {
        Behaviour* owner;
        std::shared_ptr<LifeToken> ownerToken;
        std::string name;
        double due;
        std::uint64_t order;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace rb
