#pragma once
// Finds a frame's batch by what it draws (mesh, sub-mesh, material, shadow flag): an
// open-addressed table kept between frames, emptied in constant time, so grouping
// thousands of renderers neither allocates nor walks a tree.

#include <cstdint>
#include <vector>

namespace rb {

struct BatchKey {
    std::uint64_t mesh = 0;
    std::uint64_t material = 0;  // 0: none (shadow casters)
    int subMesh = 0;
    bool receiveShadows = false;
    bool operator==(const BatchKey&) const = default;
};

class BatchIndex {
  public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    void Clear() {
        ++generation_;
        count_ = 0;
    }
    // The index stored for `key`, or kNone after storing `fresh` for it.
    std::uint32_t FindOrAdd(const BatchKey& key, std::uint32_t fresh) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.generation != generation_) {
                s = {key, fresh, generation_};
                ++count_;
                return kNone;
            }
            if (s.key == key) return s.value;
        }
    }

  private:
    struct Slot {
        BatchKey key;
        std::uint32_t value = 0;
        std::uint32_t generation = 0;  // a slot of an older generation is empty
    };

    static std::size_t Hash(const BatchKey& k) {
        std::uint64_t h = k.mesh * 0x9E3779B97F4A7C15ull;
        h ^= (k.material + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2));
        h ^= static_cast<std::uint64_t>(k.subMesh) * 0xBF58476D1CE4E5B9ull;
        h ^= k.receiveShadows ? 0x94D049BB133111EBull : 0;
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});  // generation 0: empty
        count_ = 0;
        for (const Slot& s : old)
            if (s.generation == generation_) FindOrAdd(s.key, s.value);
    }

    std::vector<Slot> slots_;
    std::uint32_t generation_ = 1;
    std::size_t count_ = 0;
};

}  // namespace rb
