#include "taffyton/tutorial/Tutorial.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

#include "qzkivolibrary/storage/TableStore.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/tutorial/TutorialOverlay.hpp"
#include "taffyton/tutorial/TutorialScript.hpp"

namespace taffyton {
namespace {

/// What the progress file says. No sequence means the tutorial is finished.
struct Progress {
    std::optional<std::string> sequenceName;
    std::optional<std::string> stepName;
};

Progress parseProgress(const qz::Json& stored) {
    Progress progress;
    const qz::Json& table = qz::asRecord(stored);  // "[]" is an empty record, and any other list is damage
    if (const auto name = table.find("sequenceName"); name != table.end()) {
        progress.sequenceName = name->get<std::string>();
        if (const auto step = table.find("stepName"); step != table.end())
            progress.stepName = step->get<std::string>();
    }
    return progress;
}

}  // namespace

Tutorial::Tutorial(qz::TableStore& progressFiles, NewOverlay newOverlay)
    : progressFiles_(progressFiles), newOverlay_(std::move(newOverlay)) {}

Tutorial::~Tutorial() = default;

void Tutorial::start() {
    if (std::exchange(started_, true)) return;
    // A file that is missing or damaged has never been begun.
    const auto progress = progressFiles_.readAs({"currenttutorial.json"}, parseProgress);
    // A finished tutorial shows nothing again, so nothing of it is made.
    if (progress && !progress->sequenceName) return;
    overlay_ = newOverlay_();
    overlay_->gameObject_start();
    if (!progress) return overlay_->beginSequence(kIntroSequence);
    overlay_->beginSequence(*progress->sequenceName, progress->stepName);
}

void Tutorial::interactedWith(const engine::Node& touchArea) {
    if (overlay_) overlay_->interactedWith(touchArea);
}

void Tutorial::interactedWithBuilding(const engine::Object& building) {
    if (overlay_) overlay_->interactedWithBuilding(building);
}

bool Tutorial::isFocusedTarget(const engine::Node& touchArea) const {
    return overlay_ && overlay_->focusedTarget().get() == &touchArea;
}

bool Tutorial::allowsTapOn(const engine::Object& building) const {
    if (!overlay_) return true;
    const auto focused = overlay_->focusedBuilding();
    return !focused || focused.get() == &building;
}

}  // namespace taffyton
