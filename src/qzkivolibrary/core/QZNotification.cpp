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
    std::weak_ptr<const engine::Object>
        observer;  // cheaper to lock than the watch, but not known in a constructor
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
    int passes = 0;
    std::vector<std::shared_ptr<Entry>> removedDuringPass;  // one of them may still be running
};

// A handle that ends an entry holds it, as does a pass, so its captures are freed only after the tree is
// whole again.
void QZNotification::Entry::end() noexcept {
    auto home = std::exchange(node, {}).lock();
    if (!home) return;
    std::swap(home->entries[position], home->entries.back());
    home->entries[position]->position = position;
    if (home->passes > 0) home->removedDuringPass.push_back(std::move(home->entries.back()));
    home->entries.pop_back();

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
    struct Pass {
        explicit Pass(Node& walked) : node(walked) { ++node.passes; }
        ~Pass() {
            if (--node.passes == 0) std::exchange(node.removedDuringPass, {});
        }
        Node& node;
    } const pass(node);

    const auto removedBefore = node.removedDuringPass.size();
    std::vector<const Entry*> called;
    called.reserve(node.entries.size());

    for (auto position = node.entries.size(); position-- > 0;) {
        if (position >= node.entries.size()) {
            warnOrderDependent(fmt::format("that does not exist. This probably means the following signal is "
                                           "order-dependent at index \t{}",
                                           level),
                               delivery.path);
            continue;
        }
        Entry& entry = *node.entries[position];
        // Only a removal can bring an entry round a second time.
        if (node.removedDuringPass.size() != removedBefore &&
            std::ranges::find(called, &entry) != called.end()) {
            warnOrderDependent(
                fmt::format("twice in the same loop. This probably means the following signal is "
                            "order-dependent at index {}",
                            level),
                delivery.path);
            continue;
        }
        called.push_back(&entry);
        call(entry, delivery);
    }
}

void QZNotification::call(Entry& entry, const Delivery& delivery) {
    const auto& [guarded, watch] = entry.observation;
    if (!guarded) {
        entry.receiver(delivery);
    } else if (watch && watch->expired()) {
        entry.end();
    } else {
        if (watch && entry.observer.expired()) entry.observer = watch->hold();
        const auto observer = entry.observer.lock();
        safeCall(errors_, entry.receiver, delivery);
    }
}

void QZNotification::warnOrderDependent(std::string_view warning, const SignalPath& path) const {
    if (!configQZ_.debug) return;
    qz::print("QZNotification :: Warning :: notify tried to call a listener {}", warning);
    printTable(path);
}

}  // namespace qz
