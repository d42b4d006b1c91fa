#pragma once

#include <memory>

namespace engine {
class Random;
}

namespace taffyton {

class BuildingResource;
class Park;

/// The builder that a construction or an upgrade takes from a worker house, and hands back when it ends.
class BorrowedBuilder {
public:
    BorrowedBuilder(const Park& park, engine::Random& random) : park_(park), random_(random) {}

    /// Takes a free builder from a house drawn at random, if there is one.
    void take();
    /// Hands the builder back to its house, if it has one and the house is still there.
    void giveBack();

private:
    const Park& park_;
    engine::Random& random_;
    std::weak_ptr<BuildingResource> house_;
};

}  // namespace taffyton
