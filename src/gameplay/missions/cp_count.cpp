#include "gameplay/missions/cp_count.h"

#include <string>
#include <vector>

#include "gameplay/manager/game_manager.h"
#include "gameplay/missions/check_point_start_f.h"
#include "gameplay/missions/level_index.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace rb {

namespace {
constexpr const char* kCounterKeys[4] = {"CpForrest", "CpSand", "CpSnow", "CpStunt"};

// Entry `index` of a level table, kept inside it like the starters keep their level.
bool Entry(const std::vector<int>& table, int index, const char* name, int& out) {
    const int i = ClampToLevels(index, static_cast<int>(table.size()));
    if (i < 0) {
        Log::Error(Cat("CP_Count: ", name, " is empty"));
        return false;
    }
    out = table[static_cast<std::size_t>(i)];
    return true;
}
}  // namespace

void CP_Count::Inst() {
    if (!Instance) Instance = this;
}

// The gates of the level in play: after a replay of a won level the counter already
// names the next one.
void CP_Count::Check() {
    if (const CheckPointStartF* starter = CheckPointStartF::Instance.get()) {
        CP = starter->playedLevel();
        return;
    }
    if (const char* key = CounterKey(kCounterKeys)) CP = Prefs::GetInt(key);
}

void CP_Count::OnActivate() {
    Inst();
    Check();
    GameManager* gm = GameManager::Instance.get();
    if (level == LevelType::CP) {
        Count = 0;
        if (gm) Entry(gm->checkpointlevels.CP_Num, CP, "CP_Num", Total);
    } else if (level == LevelType::TM) {
        Count = 0;
        // Every time trial counts the gates of the first level.
        if (gm) Entry(gm->timelevels.Time_Num, Prefs::GetInt("TimePoint"), "Time_Num", Total);
    } else {
        return;
    }
    ADD();
}

void CP_Count::OnDeactivate() {
    Count = 0;
    if (Instance == this) Instance.reset();
}

void CP_Count::ADD() {
    if (ui::Text* t = TEX.get()) t->text = std::to_string(Count) + "/" + std::to_string(Total);
}

}  // namespace rb
