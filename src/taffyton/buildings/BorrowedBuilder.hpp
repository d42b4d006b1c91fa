#pragma once

#include <memory>

namespace engine {
class Random;
}

namespace qz {
class QZNotification;
}

namespace taffyton {

class BuildingResource;

/// The builder that a construction or an upgrade takes from a worker house, and hands back when it ends.
class BorrowedBuilder {
public:
    BorrowedBuilder(qz::QZNotification& bus, engine::Random& random) : bus_(bus), random_(random) {}

    /// Takes a free builder from a house drawn at random, if there is one.
    void take();
    /// Hands the builder back to its house, if it has one and the house is still there.
    void giveBack();

private:
    qz::QZNotification& bus_;
    engine::Random& random_;
    std::weak_ptr<BuildingResource> house_;
};

}  // namespace taffyton
