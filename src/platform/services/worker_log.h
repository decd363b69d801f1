#pragma once
// Log lines from worker threads. The platform log belongs to the main thread, so a
// worker posts its lines here and the main thread writes them to the log at the
// start of its next frame (the services system flushes them), in the order posted.

#include <string>

#include "platform/core/log.h"

namespace rb {

class WorkerLog {
  public:
    // Safe from any thread.
    static void Post(LogLevel level, std::string text);
    // Main thread only.
    static void Flush();
};

}  // namespace rb
