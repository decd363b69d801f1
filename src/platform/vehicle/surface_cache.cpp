/*
 * Gives the same answer as ResolveSurface while keeping the component search and inverse matrix
 * for each collider. Resolve checks the tag first, then asks EntryFor for an entry, which
 * StillHolds vets and Fill rebuilds when it is stale. Entry references point into a vector that
 * can grow, so one must not be held across another EntryFor call.
 */
#include "platform/vehicle/surface_cache.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace rb {

const SurfacePreset* SurfaceCache::Resolve(const GroundDetectionPreset* preset, const Collider* hit,
                                           const Vec3& hitPoint) {
    if (!preset || !hit) return nullptr;
    // Tagged ground returns here and takes up no entry.
    if (const SurfaceMap* m = MapByTag(*preset, hit->gameObject().tag))
        return m->surfacePreset.get();
    const Entry& e = EntryFor(*hit);
    if (const TerrainTextures* textures = e.textures.get()) {
        const Vec3 local(e.worldToLocal * Vec4(hitPoint, 1.0f));
        if (const SurfaceMap* m =
                MapByTexture(*preset, textures->IndexAtLocal(local, e.terrain.get())))
            return m->surfacePreset.get();
    }
    return preset->fallback.get();
}

SurfaceCache::Entry& SurfaceCache::EntryFor(const Collider& hit) {
    for (Entry& e : entries_)
        if (e.collider.get() == &hit) {
            if (!StillHolds(e, hit)) Fill(e, hit);
            return e;
        }
    // A collider gone leaves its entry empty: reuse that first.
    for (Entry& e : entries_)
        if (!e.collider) {
            Fill(e, hit);
            return e;
        }
    if (entries_.size() < kMaxEntries) {
        Fill(entries_.emplace_back(), hit);
        return entries_.back();
    }
    // Replacement goes round the slots in turn, 0 to 15 and back to 0, regardless of how recently
    // an entry was used.
    Entry& e = entries_[nextReplaced_];
    nextReplaced_ = (nextReplaced_ + 1) % kMaxEntries;
    Fill(e, hit);
    return e;
}

bool SurfaceCache::StillHolds(const Entry& e, const Collider& hit) {
    const GameObject& go = hit.gameObject();
    if (go.componentCount() != e.componentCount) return false;
    // An empty Ref alone could also mean the object never had the component; the had flags tell
    // the two apart.
    if ((e.hadTextures && !e.textures) || (e.hadTerrain && !e.terrain))
        return false;  // destroyed since
    std::size_t i = 0;
    for (const Transform* t = &go.transform(); t; t = t->parent(), ++i) {
        if (i >= e.chain.size()) return false;
        const Level& level = e.chain[i];
        // The stored transform is compared as an address and never followed, as it may have been
        // destroyed since.
        if (level.transform != t || level.position != t->localPosition() ||
            level.rotation != t->localRotation() || level.scale != t->localScale())
            return false;
    }
    // Catches a chain that became shorter: an object moved from under two parents to the root
    // matches one level of three.
    return i == e.chain.size();
}

void SurfaceCache::Fill(Entry& e, const Collider& hit) {
    const GameObject& go = hit.gameObject();
    e.collider = const_cast<Collider*>(&hit);
    e.componentCount = go.componentCount();
    e.textures = go.GetComponent<TerrainTextures>();
    e.hadTextures = e.textures.get() != nullptr;
    e.terrain = go.GetComponent<TerrainCollider>();
    e.hadTerrain = e.terrain.get() != nullptr;
    e.chain.clear();
    for (const Transform* t = &go.transform(); t; t = t->parent())
        e.chain.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    // Taken together with the chain above, so the poses StillHolds compares are those this matrix
    // was made from.
    e.worldToLocal = go.transform().worldToLocal();
}

}  // namespace rb
