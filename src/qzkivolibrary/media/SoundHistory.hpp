#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>

#include "qzkivolibrary/media/SoundInfo.hpp"

namespace engine {
class Random;
}

namespace qz {

/// What the sound manager remembers of earlier requests: when each descriptor was last accepted, and which
/// variant each list chose. It keeps no descriptor alive.
class SoundHistory {
public:
    explicit SoundHistory(engine::Random& random) : random_(random) {}

    /// Whether a request at `now` keeps the descriptor's minimum interval; if so, it is the last accepted
    /// one.
    [[nodiscard]] bool accept(const SoundPtr& sound, double now);

    /// The list's last choice if that is endless music, which stays chosen until it is stopped; else null.
    [[nodiscard]] SoundPtr endlessChoice(const SoundPtr& list);
    [[nodiscard]] SoundPtr chooseVariant(const SoundPtr& list);

    /// Lets the list, or the list that a plain descriptor was last chosen from, start afresh. Answers the
    /// plain descriptor that `sound` stands for, which is null for a list without a choice.
    [[nodiscard]] SoundPtr forgetChoice(const SoundPtr& sound);

private:
    struct Memory {
        double lastTimePlayed = 0;
        std::optional<std::size_t> lastIndex{};       // of a list
        std::weak_ptr<const SoundInfo> chosenFrom{};  // of a variant
    };

    [[nodiscard]] Memory& memoryOf(const SoundPtr& sound);

    engine::Random& random_;
    std::map<std::weak_ptr<const SoundInfo>, Memory, std::owner_less<>> memories_;
};

}  // namespace qz
