#pragma once
// Word that a file in the data folder was written (a setting committed, a save file
// renamed into place), so a copy of the folder kept elsewhere can follow: the browser
// build keeps the folder in the page's persistent storage and copies it there after
// each write. On desktop the files are the copy, and nothing more happens.

#include <functional>

namespace rb {

class DataFolderSync {
  public:
    static void Changed();
    // Called on every Changed() (tests watch the writers with it); null removes it.
    static void SetListener(std::function<void()> listener);
};

}  // namespace rb
