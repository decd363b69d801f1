/*
 * Registers one command, ads, which picks its action on the session's advert network from the
 * first word and the number of words, so anything that fits no form ends at the usage error.
 */
#include "app/commands/commands.h"
#include "app/console/console.h"
#include "app/session/game_session.h"
#include "platform/core/log.h"

namespace rb {

void RegisterAdsCommands(Console& console, GameSession& session) {
    // The handler keeps a reference to the session, which must outlive the command.
    console.Register(
        "ads",
        "ads fill 0|1 | ready | close  later loads fail or succeed; interstitial and "
        "rewarded ready flags (\"1 0\"); close the advert on screen",
        [&session](const ConsoleCommand& c, ConsoleReply& r) {
            LocalAdNetwork& ads = session.ads();
            // A bare "ads" becomes an empty word, so args[0] is not read when there is none.
            const std::string what = c.args.empty() ? "" : c.args[0];
            if (what == "fill" && c.args.size() == 2 && (c.args[1] == "0" || c.args[1] == "1")) {
                ads.SetFillRate(c.args[1] == "1" ? 1.0 : 0.0);
            } else if (what == "ready" && c.args.size() == 1) {
                r.Line(Cat(ads.IsInterstitialReady() ? 1 : 0, " ",
                           ads.IsRewardedVideoAvailable() ? 1 : 0));
            } else if (what == "close" && c.args.size() == 1) {
                std::string why;
                if (!ads.CloseAdvert(why)) r.Error("ads close: " + why);
            } else {
                r.Error("usage: ads fill 0|1 | ads ready | ads close");
            }
        });
}

}  // namespace rb
