#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/Faults.hpp"
#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/core/Json.hpp"

namespace qz {

class TableStore;

/// For developers looking for where the frames go: while started, it times every callback that the engine
/// runs, by its own time without the callbacks it runs in turn, and on stop writes what it measured to
/// "ProfilerData-<date>.json" in the documents. A callback is keyed "system/<its type>".
class QZProfilerPerFunctionCall final : public GameObject, private engine::Faults::CallWatcher {
public:
    static constexpr std::string_view kRoot = "root";

    struct Info {
        std::string name;  ///< the callback's type
        std::string what = "C++";
    };

    struct Entry {
        std::vector<double> timeSpent;  ///< ms so far, one for each call still running
        Info info;
        int timesCalled = 0;
        std::set<std::string> calledFunctions;
        std::set<std::string> callers;     ///< `kRoot` for calls that no timed call made
        std::vector<double> timeSessions;  ///< ms of each finished call, in the order they finished
    };

    QZProfilerPerFunctionCall(const CoreContext& core, TableStore& files);

    [[nodiscard]] const std::map<std::string, Entry>& getData() const { return functionMetadata_; }
    /// The data as it is written to the file.
    [[nodiscard]] Json toJson() const;
    /// One line for each of the callbacks with the most time in all, most first: its key and that time.
    void printHighestResults(std::size_t linesToPrint = 100) const;

private:
    void onStart() override;
    void onStop() override;
    void called(const std::type_info& callee) override;
    void returned(const std::type_info& callee) override;

    [[nodiscard]] double now() const;
    [[nodiscard]] Entry* entryOf(const std::type_info& callee);

    const CoreContext& core_;
    TableStore& files_;
    std::map<std::string, Entry> functionMetadata_;
    std::vector<std::string> stack_;
    double previous_ = 0;
    engine::Handle watch_;
};

}  // namespace qz
