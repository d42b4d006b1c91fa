#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Event.hpp"
#include "engine/base/Handle.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {

/// Keeps the restorations that the player has not yet seen in a save of their own, so that a quit, kill or
/// crash before they are told leaves them to be told at the next start.
///
/// It listens before any save is read: a store tells `restored` before it writes the restored save back,
/// and the writer keeps the order of the writes, so the notice reaches the disk before the repair does.
///
/// A notice that is itself damaged is read from its generation like any save; without a sound one, what it
/// held is lost, which is reported but not told, since the saves themselves were mended when it was written.
/// Its own restorations are never told.
class UntoldRestorations {
public:
    static constexpr std::string_view kFileName = "QZUntoldRestorations.json";

    /// `files` keeps the notice; both stores are heard.
    UntoldRestorations(TableStore& files, TableStore& rows);

    /// Oldest first: those kept from earlier starts, then those of this one.
    [[nodiscard]] const std::vector<Restoration>& untold() const { return untold_; }
    /// The player has closed the notice of the first `count`: they are forgotten, on the disk too.
    void told(std::size_t count);

    /// Told of each restoration once it is kept.
    engine::Event<void(const Restoration&)> noted;

private:
    void add(const Restoration& restoration);
    void keep();

    TableStore& files_;
    std::vector<Restoration> untold_;
    std::vector<engine::Handle> registrations_;
};

}  // namespace qz
