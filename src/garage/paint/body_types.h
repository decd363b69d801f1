#pragma once
// Which colour a paint picker sells.

namespace rb {

enum class Body_Types { Body_Paint = 0, Window_Paint = 1 };

}  // namespace rb
