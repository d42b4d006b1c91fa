#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "qzkivolibrary/skeletal/SkeletonData.hpp"

namespace qz {

/// The cross-fade times between a rig's animations, in seconds; 0 for a pair that has none.
class MixTable {
public:
    explicit MixTable(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    [[nodiscard]] const SkeletonData& skeletonData() const { return *data_; }

    /// Throws when the rig lacks either animation.
    void setMix(std::string_view from, std::string_view to, double seconds) {
        seconds_[{&data_->animation(from), &data_->animation(to)}] = seconds;
    }

    [[nodiscard]] double getMix(const Animation& from, const Animation& to) const {
        const auto found = seconds_.find({&from, &to});
        return found == seconds_.end() ? 0 : found->second;
    }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::map<std::pair<const Animation*, const Animation*>, double> seconds_;
};

}  // namespace qz
