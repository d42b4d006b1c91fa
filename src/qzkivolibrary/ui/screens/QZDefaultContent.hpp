#pragma once

#include <string_view>

#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/ui/screens/Screen.hpp"

namespace qz {

/// Stands in for a screen that cannot be loaded. It is also the smallest complete screen: it fades in under a
/// touch lock, and a touch fades it out again.
class QZDefaultContent final : public Screen {
public:
    static constexpr std::string_view kPath = "qzkivolibrary.QZDefaultContent";

    explicit QZDefaultContent(QZContentStack& contentStack);

    [[nodiscard]] bool isActive() const { return touchListener_.active(); }
    void deactivate() { touchListener_.reset(); }
    void finish();

private:
    void onStart() override;
    void onStop() override { deactivate(); }
    /// Fades with the stack locked. `then` runs when the fade ends, even if it is cut short.
    void fadeTo(double alpha, const Callback<>& then = {});

    engine::Handle touchListener_;
};

}  // namespace qz
