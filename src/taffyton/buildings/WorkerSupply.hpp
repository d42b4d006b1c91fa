#pragma once

namespace taffyton {

/// Whether a worker house has a builder to lend. The park is one; the rules that need a builder ask only this.
class WorkerSupply {
public:
    virtual ~WorkerSupply() = default;

    [[nodiscard]] virtual bool hasFreeWorker() const = 0;
};

}  // namespace taffyton
