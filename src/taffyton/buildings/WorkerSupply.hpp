#pragma once

namespace taffyton {

/// Whether a worker house has a builder to lend: all that the rules which need one ask of the park.
class WorkerSupply {
public:
    virtual ~WorkerSupply() = default;

    [[nodiscard]] virtual bool hasFreeWorker() const = 0;
};

}  // namespace taffyton
