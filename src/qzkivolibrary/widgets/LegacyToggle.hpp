#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/ui/legacy/LegacyImageButton.hpp"

namespace qz {

struct UiContext;

/// The lists go by the index of the image.
struct LegacyToggleParams {
    /// At least two. A file is shown at its own size.
    std::vector<LegacyButtonParams::Source> buttons{};
    std::vector<LegacyButtonParams::Source> buttonsOver{};
    /// Either may be short, or have empty entries.
    std::vector<Callback<>> onPressArray{};
    std::vector<Callback<>> onReleaseArray{};
    /// Nothing shows without it.
    std::optional<std::size_t> defaultVisible{};
};

/// The state button's older form: image buttons of which each release shows the next. It is in no group yet.
[[nodiscard]] engine::GroupPtr newLegacyToggle(const UiContext& ui, const LegacyToggleParams& params);

}  // namespace qz
