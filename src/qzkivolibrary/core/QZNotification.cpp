#include "qzkivolibrary/core/QZNotification.hpp"

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/PrintTable.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>

namespace qz {

struct QZNotification::Entry final : engine::Registration {
    void end() noexcept override;
    [[nodiscard]] bool ended() const noexcept override { return node.expired(); }

    Receiver receiver;
    Observation observation;
    std::uint64_t id = 0;
    std::weak_ptr<Node> node;
    std::size_t position = 0;
};

struct QZNotification::Node {
    [[nodiscard]] std::shared_ptr<Node> child(std::string_view childWord) const {
        const auto found = children.find(childWord);
        return found == children.end() ? nullptr : found->second;
    }

    std::vector<std::shared_ptr<Entry>> entries;
    std::map<std::string, std::shared_ptr<Node>, std::less<>> children;
    std::weak_ptr<Node> parent;  // empty once the node has left the tree
    std::string word;
    std::uint64_t removals = 0;
};

// Whoever ends an entry holds it, so its captures are freed only after the tree is whole again.
void QZNotification::Entry::end() noexcept {
    auto home = std::exchange(node, {}).lock();
    if (!home) return;
    std::swap(home->entries[position], home->entries.back());
    home->entries[position]->position = position;
    home->entries.pop_back();
    ++home->removals;

    while (home->entries.empty() && home->children.empty()) {
        auto above = std::exchange(home->parent, {}).lock();
        if (!above) break;
        above->children.erase(home->word);
        home = std::move(above);
    }
}

void QZNotification::Delivery::failMismatch(std::string_view part) const {
    fail("QZNotification :: notify :: Error :: a listener of signal {} expects another type of {}.",
         fmt::join(path, "."), part);
}

QZNotification::QZNotification(ErrorSink& errors, const ConfigQZ& configQZ)
    : errors_(errors), configQZ_(configQZ), root_(std::make_shared<Node>()) {}

QZNotification::~QZNotification() = default;

Subscription QZNotification::add(const SignalPath& path, Receiver receiver, const Observation& observation) {
    if (path.empty()) {
        check(!configQZ_.debug,
              "QZNotification :: Error :: Trying to register without a signal nor listener definition.");
        return {};
    }
    std::shared_ptr<Node> node = root_;
    for (const std::string& word : path) {
        auto& child = node->children[word];
        if (!child) {
            child = std::make_shared<Node>();
            child->parent = node;
            child->word = word;
        }
        node = child;
    }
    auto entry = std::make_shared<Entry>();
    entry->receiver = std::move(receiver);
    entry->observation = observation;
    entry->id = ++lastEntryId_;
    entry->node = node;
    entry->position = node->entries.size();
    return Subscription(node->entries.emplace_back(std::move(entry)));
}

void QZNotification::deregisterAll(std::string_view word) {
    if (const auto node = root_->child(word)) {
        node->parent.reset();
        root_->children.erase(node->word);
    }
}

void QZNotification::deliver(const Delivery& delivery) {
    // A listener may free the sender, and with it a signal that the sender kept as a member.
    const SignalPath path = delivery.path;
    const Delivery held{path, delivery.payloadType, delivery.payload, delivery.answersType, delivery.answers};

    std::shared_ptr<Node> node = root_;
    for (std::size_t level = 0; level < path.size(); ++level) {
        node = node->child(path[level]);
        if (!node) return;
        runPass(*node, held, level + 1);
    }
}

void QZNotification::runPass(Node& node, const Delivery& delivery, std::size_t level) {
    const auto removalsBefore = node.removals;
    std::vector<std::uint64_t> called;
    called.reserve(node.entries.size());

    for (auto position = node.entries.size(); position-- > 0;) {
        if (position >= node.entries.size()) {
            warnOrderDependent(fmt::format("that does not exist. This probably means the following signal is "
                                           "order-dependent at index \t{}",
                                           level),
                               delivery.path);
            continue;
        }
        const std::shared_ptr<Entry> entry = node.entries[position];
        // Only a removal can bring an entry round a second time.
        if (node.removals != removalsBefore && std::ranges::find(called, entry->id) != called.end()) {
            warnOrderDependent(
                fmt::format("twice in the same loop. This probably means the following signal is "
                            "order-dependent at index {}",
                            level),
                delivery.path);
            continue;
        }
        called.push_back(entry->id);
        call(*entry, delivery);
    }
}

void QZNotification::call(Entry& entry, const Delivery& delivery) {
    const auto& [guarded, watch] = entry.observation;
    if (!guarded) {
        entry.receiver(delivery);
    } else if (watch && watch->expired()) {
        entry.end();
    } else {
        const auto observer = watch ? watch->hold() : nullptr;
        safeCall(errors_, entry.receiver, delivery);
    }
}

void QZNotification::warnOrderDependent(std::string_view warning, const SignalPath& path) const {
    if (!configQZ_.debug) return;
    qz::print("QZNotification :: Warning :: notify tried to call a listener {}", warning);
    printTable(path);
}

}  // namespace qz
