// `car save NAME N` / `car load NAME`: write and read a car's save file as the game
// does, so durability tests and bots can exercise the save path from the console.

#include "app/commands/save_commands.h"

#include "app/console/console.h"
#include "garage/save/car_pref_data.h"
#include "garage/save/game_saver.h"

namespace rb {

void RegisterSaveCommands(Console& console) {
    console.Register(
        "car", "car save NAME N | car load NAME  write or read car NAME's save (N: its wheel)",
        [](const ConsoleCommand& c, ConsoleReply& r) {
            if (c.args.size() == 3 && c.args[0] == "save") {
                int wheel = 0;
                if (!ParseInt(c.args[2], wheel))
                    return r.Error("car save: N must be a whole number");
                // Load first so the rest of the record survives, as the game does.
                CarPrefData record =
                    GameSaver::Load<CarPrefData>(c.args[1]).value_or(CarPrefData{});
                record.selectedWheel = wheel;
                if (!GameSaver::Save(c.args[1], record)) r.Error("car save: the save failed");
                return;
            }
            if (c.args.size() == 2 && c.args[0] == "load") {
                auto record = GameSaver::Load<CarPrefData>(c.args[1]);
                if (!record) return r.Error("car load: no readable save for " + c.args[1]);
                r.Line(std::to_string(record->selectedWheel));
                return;
            }
            r.Error("usage: car save NAME N | car load NAME");
        });
}

}  // namespace rb
