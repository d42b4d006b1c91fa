/*
 * Measures the own time of engine callbacks by cutting the clock into slices. previous_ marks
 * where the current slice began; called charges the slice to the callback on top of stack_ and
 * pushes the new one, and returned closes the top one and stores its sum. If A starts at 0, B runs
 * inside it from 5 to 8 and A ends at 10, A gets 5 + 2 = 7 ms and B gets 3. The results outlive a
 * stop and are cleared by the next start.
 */
#include "qzkivolibrary/kits/QZProfilerPerFunctionCall.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
namespace {

// The demangler allocates its result with malloc, hence the release through free. If it fails, the
// raw type name is used.
std::string readableName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

double total(const QZProfilerPerFunctionCall::Entry& entry) {
    return std::accumulate(entry.timeSessions.begin(), entry.timeSessions.end(), 0.0);
}

Json keySet(const std::set<std::string>& keys) {
    Json set = Json::object();
    for (const auto& key : keys) set[key] = true;
    return set;
}

}  // namespace

QZProfilerPerFunctionCall::QZProfilerPerFunctionCall(const CoreContext& core, TableStore& files)
    : GameObject(core), core_(core), files_(files) {}

double QZProfilerPerFunctionCall::now() const {
    return core_.engine.clock.wallTime() * 1000;
}

void QZProfilerPerFunctionCall::onStart() {
    functionMetadata_.clear();
    stack_.clear();
    previous_ = now();
    watch_ = core_.engine.faults.watchCalls(*this);
}

void QZProfilerPerFunctionCall::onStop() {
    // Watching ends first, so no further callback changes the data being written. Calls still
    // running keep their time in timeSpent and add nothing to timeSessions.
    watch_.reset();
    const auto seconds = static_cast<std::time_t>(core_.engine.clock.wallTime());
    std::tm local{};
    localtime_r(&seconds, &local);
    std::array<char, 32> date{};
    std::strftime(date.data(), date.size(), "%Y-%m-%d %H-%M-%S", &local);
    files_.write(toJson(), {fmt::format("ProfilerData-{}.json", date.data())});
}

QZProfilerPerFunctionCall::Entry* QZProfilerPerFunctionCall::entryOf(const std::type_info& callee) {
    // An empty function has no name to go by.
    if (callee == typeid(void)) return nullptr;
    const std::string name = readableName(callee);
    // Creates the entry on first sight. The pointer returned stays valid while other entries are
    // added, because a std::map does not move its elements.
    auto& entry = functionMetadata_["system/" + name];
    if (entry.info.name.empty()) entry.info.name = name;
    return &entry;
}

void QZProfilerPerFunctionCall::called(const std::type_info& callee) {
    const double time = now();
    Entry* entry = entryOf(callee);
    if (!entry) return;
    const std::string key = "system/" + entry->info.name;
    if (!stack_.empty()) {
        // The caller is charged before the new call pushes its own zero. In a recursive call both
        // are the same entry, and the time would otherwise land in the inner call's slot.
        Entry& caller = functionMetadata_[stack_.back()];
        caller.calledFunctions.insert(key);
        // A clock that went back counts as no time.
        if (!caller.timeSpent.empty()) caller.timeSpent.back() += std::max(0.0, time - previous_);
        entry->callers.insert(stack_.back());
    } else {
        entry->callers.insert(std::string(kRoot));
    }
    ++entry->timesCalled;
    stack_.push_back(key);
    entry->timeSpent.push_back(0);
    // The clock is read again so that the bookkeeping above is charged to no callback.
    previous_ = now();
}

void QZProfilerPerFunctionCall::returned(const std::type_info& callee) {
    const double time = now();
    if (!entryOf(callee)) return;
    // The stack is empty when a callback that was already running at the start returns; there is
    // no call to close then.
    if (!stack_.empty()) {
        Entry& finished = functionMetadata_[stack_.back()];
        stack_.pop_back();
        double spent = 0;
        if (!finished.timeSpent.empty()) {
            spent = finished.timeSpent.back();
            finished.timeSpent.pop_back();
        }
        finished.timeSessions.push_back(spent + std::max(0.0, time - previous_));
    }
    previous_ = now();
}

Json QZProfilerPerFunctionCall::toJson() const {
    Json data = Json::object();
    for (const auto& [key, entry] : functionMetadata_) {
        // A list of key and value pairs becomes a JSON object, and the vectors become arrays, so
        // timeSpent is an empty array once no call is running.
        data[key] = {{"timeSpent", entry.timeSpent},
                     {"info", {{"name", entry.info.name}, {"what", entry.info.what}}},
                     {"timesCalled", entry.timesCalled},
                     {"calledFunctions", keySet(entry.calledFunctions)},
                     {"callers", keySet(entry.callers)},
                     {"timeSessions", entry.timeSessions}};
    }
    return data;
}

void QZProfilerPerFunctionCall::printHighestResults(std::size_t linesToPrint) const {
    std::vector<std::pair<double, const std::string*>> ranked;
    ranked.reserve(functionMetadata_.size());
    for (const auto& [key, entry] : functionMetadata_) ranked.emplace_back(total(entry), &key);
    // Entries with equal totals stay in the key order of the map. The ranking holds pointers to
    // the keys, which is sound as the map does not change here.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& left, const auto& right) { return left.first > right.first; });
    if (ranked.size() > linesToPrint) ranked.resize(linesToPrint);
    for (const auto& [time, key] : ranked) print("{}\t{:.3f}", *key, time);
}

}  // namespace qz
