#pragma once
// Names of settings-store keys kept in one holder. Most of them are left from
// earlier game modes and nothing reads them; "Coin" and "PlayerCarNumber" are used.

#include <string>

namespace rb {

class StaticValueManger {
  public:
    StaticValueManger() = delete;

    static inline std::string SceneName = "Main";
    static inline int ChaseLevelNumber = 0;
    static inline int RunLevelNumber = 0;
    static inline int raceLevelNumber = 0;
    static inline std::string Coin = "Coin";
    static inline std::string ChaseModeLevelNumber = "ChaseModeLevelNumber";
    static inline std::string RunModeLevelNumber = "RunModeLevelNumber";
    static inline std::string RaceModeLevelNumber = "RaceModeLevelNumber";
    static inline std::string PlayerCarNumber = "PlayerCarNumber";
    static inline std::string SplitTimeLevelNumber = "SplitTimeLevelNumber";
    static inline std::string VIPEscortLevelNumber = "VIPEscortLevelNumber";
    static inline std::string MaintainSpeedLevelNumber = "MaintainSpeedLevelNumber";
    static inline std::string ArrivalLevelNumber = "ArrivalLevelNumber";
    static inline std::string stuntLevelNumber = "ClimberLevelNumber";
};

}  // namespace rb
