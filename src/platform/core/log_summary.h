#pragma once
// One log line for something that repeats: the first time it is said in full, then at
// most one summary line per period (counting what happened since the last line), so
// a retry loop does not fill the log. Reset() when the repeating thing stops, so the
// next time is said in full again.
//
//   LogSummary failures{"InterstitialOnAdLoadFailed"};
//   failures.Happened(now);   // on each failure
//   failures.Reset();         // on success

#include <cstdint>
#include <string>

namespace rb {

class LogSummary {
  public:
    static constexpr double kDefaultPeriod = 60;

    explicit LogSummary(std::string text, double periodSeconds = kDefaultPeriod)
        : text_(std::move(text)), period_(periodSeconds) {}

    // `now` in seconds of any clock that does not run backwards.
    void Happened(double now);
    void Reset() { said_ = false; }

  private:
    std::string text_;
    double period_;
    bool said_ = false;
    double lastLine_ = 0;
    std::uint64_t since_ = 0;  // times since the last line
};

}  // namespace rb
