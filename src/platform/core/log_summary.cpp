/*
 * Limits a repeating message to one full line, then periodic counts.
 */
#include "platform/core/log_summary.h"

#include "platform/core/log.h"

namespace rb {

void LogSummary::Happened(double now) {
    if (!said_) {
        Log::Info(text_);
        said_ = true;
        lastLine_ = now;
        since_ = 0;
        return;
    }
    ++since_;
    // With a period of 60, calls at 0, 10, 30 and 61 log the text, then "3 more times in the last
    // 61 s".
    if (now - lastLine_ < period_) return;
    Log::Info(Cat(text_, ": ", since_, since_ == 1 ? " more time" : " more times", " in the last ",
                  static_cast<long long>(now - lastLine_ + 0.5), " s"));
    lastLine_ = now;
    since_ = 0;
}

}  // namespace rb
