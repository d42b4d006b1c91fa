#pragma once

namespace qz {

/// Touch areas that are built while this is on are drawn in red.
class QZButtonDebug {
public:
    void setDebug(bool debug) { debug_ = debug; }
    [[nodiscard]] bool isDebug() const { return debug_; }

private:
    bool debug_ = false;
};

}  // namespace qz
