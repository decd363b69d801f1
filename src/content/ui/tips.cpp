/*
 * Supplies two fixed lists of tip lines, built anew on each call, so a caller may change its copy
 * freely. The coin amounts are plain text, not read from the reward code, and have to be edited by
 * hand when payouts change.
 */
#include "content/ui/tips.h"

namespace rb {

std::vector<std::string> SplashTips() {
    return {
        "Tip: lock the differentials before a steep climb.",
        "Tip: a winch anchored to a tree pulls you out of any mud hole.",
        "Tip: sand eats speed. Keep the revs up and never stop on a dune.",
        "Tip: every checkpoint run you win pays 3500 coins.",
        "Tip: mystery boxes hide coins, boosts and new looks.",
        "Tip: watch the fuel gauge; an empty tank ends the drive.",
        "Tip: fly the camera drone to scout the trail ahead.",
    };
}

// These lines carry no "Tip:" prefix, unlike the splash list.
std::vector<std::string> GarageLoadingTips() {
    return {
        "Snow is slippery: brake early and steer gently.",
        "Time trials pay 4000 coins, stunt runs pay more each level.",
        "Paint and tint your jeep in the garage shop.",
        "Flipped over? The flip button puts you back on your wheels.",
        "Hitch a trailer and haul it across the map.",
        "Try every camera view: the cinematic one is worth it.",
    };
}

}  // namespace rb
