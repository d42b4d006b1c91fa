#pragma once

namespace taffyton {

/// Whether a worker house has a builder to lend. The park is one; the rules that need a builder ask only
/// this.
class WorkerSupply {
public:
    [[nodiscard]] virtual bool hasFreeWorker() const = 0;

protected:
    WorkerSupply() = default;
    WorkerSupply(const WorkerSupply&) = default;
    WorkerSupply& operator=(const WorkerSupply&) = default;
    ~WorkerSupply() = default;
};

}  // namespace taffyton
