#pragma once

#include <functional>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/desktop/DirectoryLock.hpp"

namespace engine {
class Engine;
}

namespace qz {
class TableStore;
}

namespace taffyton {

/// Looks once a second whether the data folder and its lock are still there. When either has been deleted,
/// the lock is taken again and every save is written anew, so that a second copy still cannot start on the
/// park and nothing of it is lost. When another folder, which the game did not make, stands in its place, it
/// holds another park: nothing more is saved, so that it is not written over (the file system has refused
/// every write into it already). The player hears of each time it happens once.
class DataFolderWatch {
public:
    using Check = engine::DirectoryLock::Check;

    /// `keep` looks, and takes the lock again if need be; without it nothing is watched. `tell` hears
    /// `Restored`, `Lost` or `Foreign`, once until the folder is held again.
    DataFolderWatch(engine::Engine& engine, std::vector<qz::TableStore*> stores, std::function<Check()> keep,
                    std::function<void(Check)> tell);

private:
    void look();

    engine::Engine& engine_;
    std::vector<qz::TableStore*> stores_;
    std::function<Check()> keep_;
    std::function<void(Check)> tell_;
    double lookedAt_ = 0;  // frame time
    Check told_ = Check::Held;
    engine::Handle frames_;
};

}  // namespace taffyton
