/*
 * Picks one loading tip at random, turning away an empty list before an index is drawn from its
 * size.
 */
#include "shell/loading_info.h"

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace rb {

std::string DrawTip(const std::vector<std::string>& tips) {
    if (tips.empty()) {
        Log::Warning("no loading tips in the scene");
        return {};
    }
    return tips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(tips.size())))];
}

}  // namespace rb
