#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {

class QZSettingsFile;

/// What is saved of a level besides its lock: the game's figures, by name.
using LevelInfos = std::map<std::string, double, std::less<>>;

/// One of the game's levels. The manager reads the first three fields and writes the others.
struct GameLevel {
    std::optional<std::string> name{};
    /// The lock state while nothing is saved for the level; afterwards the saved one.
    bool locked = false;
    /// The figures to start from; once fetched, the saved ones.
    LevelInfos savedInfos{};
    std::optional<int> index{};
    std::optional<int> previousIndex{};
    std::optional<int> nextIndex{};
};

struct GameLevelsConfig {
    /// In play order; the first has index 1.
    std::vector<GameLevel> levels{};
    /// When given, the saved record lives in this file; otherwise under `key`.
    std::optional<Location> saveFilename{};
    std::string key = "QZGameLevelsManager";
    /// The current level while none is saved.
    int initialLevel = 1;
};

/// A game's levels, each locked or not, and the current one. The lock states and the current level are saved.
class QZGameLevelsManager {
public:
    QZGameLevelsManager(TableStore& store, QZSettingsFile& settings, GameLevelsConfig config = {});

    /// As the constructor does.
    void initWithParams(GameLevelsConfig config);

    /// Checks neither the range nor the lock. Throws `std::logic_error` for a name that no level has.
    bool setLevel(const std::variant<int, std::string>& indexOrName);
    /// Nothing when no level has the current index.
    GameLevel* getLevel();
    GameLevel* getLevelForIndex(int index);
    GameLevel* getLevelForName(std::string_view name);
    [[nodiscard]] int currentLevel() const { return currentLevel_; }
    /// False when there is no next level, or it is locked and `unlock` is false.
    bool goToNextLevel(bool unlock = false) { return move(1, unlock); }
    bool goToPreviousLevel(bool unlock = false) { return move(-1, unlock); }
    void setLevelLockedByIndex(int index, bool locked);
    /// A name that no level has does nothing.
    void setLevelLockedByName(std::string_view name, bool locked);
    [[nodiscard]] std::optional<int> levelIndexByName(std::string_view name) const;
    void commit();

private:
    bool move(int step, bool unlock);
    [[nodiscard]] bool lockedAt(int index) const;

    TableStore& store_;
    QZSettingsFile& settings_;
    GameLevelsConfig config_;
    int currentLevel_ = 1;
    struct SavedLevel {
        std::optional<bool> locked{};
        LevelInfos infos{};
    };

    /// By index from 1; the saved records of levels that the list no longer has stay.
    std::vector<std::optional<SavedLevel>> saved_;
    std::map<std::string, int, std::less<>> names_;
};

}  // namespace qz
