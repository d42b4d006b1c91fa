#pragma once

namespace qz {

/// Kept while its owner's work must wait. It tells the owner `hold()` as it is made and `release()` as it
/// goes; the owner counts them, and acts once the last has gone. The owner befriends it and keeps both
/// private.
template <class Owner>
class [[nodiscard]] Hold {
public:
    explicit Hold(Owner& owner) : owner_(owner) { owner_.hold(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { owner_.release(); }

private:
    Owner& owner_;
};

}  // namespace qz
