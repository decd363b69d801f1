#pragma once

namespace rb {

class Console;

// best KIND ENV LEVEL: the personal bests of the checkpoint runs and time trials;
// ghost: the running mission's ghost
void RegisterRecordCommands(Console& console);

}  // namespace rb
