/*
 * Collects log lines from different threads in one mutex-guarded queue, which Flush empties into
 * the log.
 */
#include "platform/services/worker_log.h"

#include <mutex>
#include <vector>

namespace rb {

namespace {
struct Posted {
    std::mutex mutex;
    std::vector<LogLine> lines;
};
Posted& Queue() {
    static Posted posted;
    return posted;
}
}  // namespace

void WorkerLog::Post(LogLevel level, std::string text) {
    Posted& q = Queue();
    std::lock_guard lock(q.mutex);
    q.lines.push_back({level, std::move(text)});
}

void WorkerLog::Flush() {
    std::vector<LogLine> lines;
    {
        Posted& q = Queue();
        std::lock_guard lock(q.mutex);
        // Swapping keeps the lock short: posting threads do not wait while the lines are written.
        lines.swap(q.lines);
    }
    for (const LogLine& line : lines) Log::Write(line.level, line.text);
}

}  // namespace rb
