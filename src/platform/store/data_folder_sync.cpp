#include "platform/store/data_folder_sync.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rb {

namespace {
std::function<void()>& Listener() {
    static std::function<void()> listener;
    return listener;
}
}  // namespace

void DataFolderSync::Changed() {
#ifdef __EMSCRIPTEN__
    // The page's syncDataFolder copies the folder to the browser's storage (one copy
    // at a time; writes during a copy start one more after it).
    EM_ASM({
        if (Module["syncDataFolder"]) Module["syncDataFolder"]();
    });
#endif
    if (const auto& listener = Listener()) listener();
}

void DataFolderSync::SetListener(std::function<void()> listener) {
    Listener() = std::move(listener);
}

}  // namespace rb
