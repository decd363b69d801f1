/*
 * Adds the record texts to the offer and win panels, and the ghost and split components to the
 * heads-up groups of the two timed runs. Each label is created here and handed to the component
 * that uses it. Components on win panels and heads-up groups are also told their RunKind; the
 * offer line is not, as one offer panel serves both kinds.
 */
#include "content/gameplay/missions/record_labels.h"

#include "content/ui/ui_builder.h"
#include "gameplay/manager/game_manager.h"
#include "gameplay/missions/ghost_player.h"
#include "gameplay/missions/ghost_recorder.h"
#include "gameplay/missions/run_records.h"
#include "gameplay/missions/split_board.h"
#include "platform/ui/text.h"

namespace rb {

namespace {
// A null panel is passed over. "NEW BEST" starts hidden and is handed over as an object to switch
// on, while the other labels start empty.
void WinLines(GameObject* panel, RunKind kind) {
    if (!panel) return;
    auto* line = panel->AddComponent<WinRecordLine>();
    line->kind = kind;
    line->text = MakeLabel(*panel, "RunTime", "", 28, Place::At(0.5f, 0.72f, 600, 36));
    ui::Text* best = MakeLabel(*panel, "NewBest", "NEW BEST", 28, Place::At(0.83f, 0.6f, 180, 40),
                               palette::Leaf);
    best->bold = true;
    best->gameObject().SetActive(false);
    line->newBest = &best->gameObject();
    line->medal =
        MakeLabel(*panel, "MedalWon", "", 28, Place::At(0.17f, 0.6f, 200, 40), palette::Sand);
    line->targets =
        MakeLabel(*panel, "MedalTargets", "", 20, Place::At(0.5f, 0.28f, 620, 28), palette::Muted);
}
}  // namespace

// Reads the groups and panels from gm during the call, so any set later would get no record lines.
void BuildRecordLabels(GameObject& offerPanel, GameManager& gm) {
    ui::Text* text =
        MakeLabel(offerPanel, "BestLine", "", 28, Place::At(0.5f, 0.4f, 580, 36), palette::Muted);
    text->raycastTarget = false;
    auto* line = offerPanel.AddComponent<OfferRecordLine>();
    line->text = text;
    line->targets = MakeLabel(offerPanel, "MedalTargets", "", 20, Place::At(0.5f, 0.31f, 600, 26),
                              palette::Muted);
    // The recorders ride on the runs' heads-up groups, shown from "GO!" to the end.
    // The players beside them drive the level's ghost over the same span.
    for (auto [object, kind] : {std::pair{gm.checkpointlevels.CP_Item.get(), RunKind::Checkpoint},
                                std::pair{gm.timelevels.Time_Item.get(), RunKind::TimeTrial}}) {
        // A run without a heads-up group gets no recorder, ghost or split board, and the other run
        // is still set up.
        if (!object) continue;
        object->AddComponent<GhostRecorder>()->kind = kind;
        object->AddComponent<GhostPlayer>()->kind = kind;
        // The split at each gate, just over the strip with the clock.
        auto* board = object->AddComponent<SplitBoard>();
        board->kind = kind;
        board->ahead = palette::Leaf;
        board->behind = palette::Rust;
        // Anchored to the group's top edge and moved 28 up, which puts it outside the group's own
        // area.
        board->text = MakeLabel(*object, "SplitTime", "", 34, Place::At(0.5f, 1, 200, 44, 0, 28));
        board->text->bold = true;
        board->text->raycastTarget = false;
        board->text->gameObject().SetActive(false);
    }
    WinLines(gm.checkpointlevels.CpWinPanel.get(), RunKind::Checkpoint);
    WinLines(gm.timelevels.TimeWinPanel.get(), RunKind::TimeTrial);
}

}  // namespace rb
