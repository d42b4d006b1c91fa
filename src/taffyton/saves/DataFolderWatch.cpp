#include "taffyton/saves/DataFolderWatch.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace taffyton {
namespace {

constexpr double kInterval = 1000;

}  // namespace

DataFolderWatch::DataFolderWatch(engine::Engine& engine, std::vector<qz::TableStore*> stores,
                                 std::function<Check()> keep, std::function<void(Check)> tell)
    : engine_(engine), stores_(std::move(stores)), keep_(std::move(keep)), tell_(std::move(tell)) {
    if (!keep_) return;
    frames_ = engine_.onEnterFrame.listen([this](double time) {
        if (time - lookedAt_ < kInterval) return;
        lookedAt_ = time;
        look();
    });
}

void DataFolderWatch::look() {
    const Check check = keep_();
    if (check == Check::Held) {
        told_ = check;
        return;
    }
    // Every table that the game holds goes into the new folder, the tutorial's record among them.
    if (check == Check::Restored) {
        for (qz::TableStore* store : stores_) store->writeAgain();
    }
    // Another park's saves are never written over: nothing more is saved until the game starts again.
    if (check == Check::Foreign) {
        for (qz::TableStore* store : stores_) store->stopWriting();
        frames_ = {};
    }
    if (check != told_) tell_(told_ = check);
}

}  // namespace taffyton
