#pragma once

namespace rb {

class Console;

// car save NAME N, car load NAME
void RegisterSaveCommands(Console& console);

}  // namespace rb
