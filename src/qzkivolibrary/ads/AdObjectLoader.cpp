/*
 * Runs a chain of attempts, one for each network in the list, all sharing one immutable
 * `Preparation`. An attempt starts the next one when it fails or when it has been silent for too
 * long, and in the second case it goes on listening. Answers from the network, from an exception
 * and from the time limit all meet in `answer`, which heeds the first valid one.
 */
#include "qzkivolibrary/ads/AdObjectLoader.hpp"

#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <utility>

#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"

namespace qz {
namespace {

struct Preparation {
    // Held by reference, so the context must outlive every attempt. The loader below is a copy.
    const AdsContext& context;
    AdObjectLoader loader;
    NetworkList networks;
    AdNetwork::PrepareCallback callback;
};

/// One network's turn. Its timers and the network's callback keep it alive.
class Attempt : public std::enable_shared_from_this<Attempt> {
public:
    Attempt(std::shared_ptr<const Preparation> preparation, std::size_t index)
        : preparation_(std::move(preparation)), index_(index) {}

    void start() {
        trace(fmt::format("preparing, with {} to backfill", preparation_->networks.size() - index_ - 1));
        const auto self = shared_from_this();
        AdTimers& timers = preparation_->context.timers;
        // With `timeToTryNext` 5 and `prepareTimeLimit` 20, a silent first network has the second
        // started after about 5 seconds and the third after about 10, while its own answer still
        // counts until 20.
        timers.after(loader().timeToTryNext, [self] {
            if (!self->finished_) self->tryNext();
        });
        timers.after(loader().prepareTimeLimit, [self] { self->answer(false, nullptr); });
        timers.nextFrame([self] { self->ask(); });
    }

private:
    [[nodiscard]] const AdObjectLoader& loader() const { return preparation_->loader; }
    [[nodiscard]] AdNetwork& network() const { return *preparation_->networks.at(index_); }
    [[nodiscard]] bool isLast() const { return index_ + 1 == preparation_->networks.size(); }

    void ask() {
        // An adapter that throws may have answered already; `finished_` then makes this failure
        // harmless.
        if (!safeCall(preparation_->context.errors, loader().prepareAdObject, network(),
                      std::bind_front(&Attempt::answer, shared_from_this()))) {
            answer(false, nullptr);
        }
    }

    void answer(bool success, const AdObjectPtr& ad) {
        if (ad) ad->network = &network();
        // An object for another screen does not finish the attempt, so the right one may still
        // come before the time limit.
        if (finished_ || (ad && ad->screen && ad->screen != loader().screen)) return;
        finished_ = true;
        trace(success ? "succeeded" : "failed");
        // A failure before the last network is not reported, because the next attempt will speak
        // for it. The last one's failure is reported even while an earlier, slow network may still
        // succeed.
        if (success || isLast()) {
            preparation_->callback(success, ad);
        } else {
            tryNext();
        }
    }

    void tryNext() {
        // Both the timer and a failure lead here, so the flag keeps the next network from being
        // started twice.
        if (isLast() || std::exchange(triedNext_, true)) return;
        std::make_shared<Attempt>(preparation_, index_ + 1)->start();
    }

    void trace(std::string_view what) const {
        if (!preparation_->context.configQZ.debug) return;
        qz::print("AdObjectLoader({}) network {}: {}", adTypeName(loader().networkType), network().name(),
                  what);
    }

    std::shared_ptr<const Preparation> preparation_;
    std::size_t index_;
    bool finished_ = false;
    bool triedNext_ = false;
};

}  // namespace

void AdObjectLoader::prepareNetwork(const AdsContext& context, NetworkList networks,
                                    AdNetwork::PrepareCallback callback) const {
    auto preparation = std::make_shared<const Preparation>(
        Preparation{context, *this, std::move(networks), std::move(callback)});
    std::make_shared<Attempt>(std::move(preparation), 0)->start();
}

}  // namespace qz
