#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qz {

struct SoundInfo;

/// Sounds are told apart by identity: make each one once, and keep the pointer.
using SoundPtr = std::shared_ptr<const SoundInfo>;
/// Plain descriptors that are loaded, stopped or muted together. Also told apart by identity.
using SoundGroup = std::shared_ptr<const std::vector<SoundPtr>>;

enum class VariantMode { RandomWithoutRepetition, SequentialLoop };

/// How an effect plays on Android before version 5: as an event sound, or straight from disk.
enum class MediaApiType { Sfx, Sound };

/// A sound file and how it is played, or a list of variants to choose from. Times are in milliseconds.
struct SoundInfo {
    /// Among the resources.
    std::string file{};
    /// Music, which is streamed and obeys the music switch; otherwise an effect.
    bool isBackground = false;
    /// Repeats after the first play; -1 repeats without end.
    int loops = 0;
    std::optional<double> duration{};
    /// The channels to try, in order; none for any free one.
    std::vector<int> channel{};
    std::optional<double> fadein{};
    std::optional<double> fadeout{};
    /// A request this soon after the last accepted one is ignored.
    std::optional<double> minimumInterval{};
    /// A `Sound` is, on every platform, never loaded on demand.
    std::optional<MediaApiType> mediaAPIType{};
    bool dontStopSoundWhenDisablingSfx = false;

    /// With variants, which are plain descriptors, only `mode` and `minimumInterval` count.
    std::vector<SoundPtr> variants{};
    VariantMode mode = VariantMode::RandomWithoutRepetition;

    [[nodiscard]] bool isVariantList() const { return !variants.empty(); }
};

[[nodiscard]] inline SoundPtr makeSound(SoundInfo info) {
    return std::make_shared<const SoundInfo>(std::move(info));
}

/// A variant list stands for its variants.
[[nodiscard]] SoundGroup makeSoundGroup(const std::vector<SoundPtr>& sounds);

}  // namespace qz
