// The browser build's fsync: the data folder lives in memory and is copied to the
// page's lasting storage after each write (DataFolderSync), so there is nothing to
// flush. The library's own fsync would wait for a copy of the whole folder, which
// the game's loop can only do from its frame wait, not from inside a frame.
#ifdef __EMSCRIPTEN__

#include <unistd.h>

extern "C" int fsync(int) {
    return 0;
}

extern "C" int fdatasync(int) {
    return 0;
}

#endif
