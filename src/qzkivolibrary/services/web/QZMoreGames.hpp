#pragma once

#include <memory>
#include <optional>
#include <string>

#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/services/ServicesConfig.hpp"

namespace engine {
struct UrlRequest;
}

namespace qz {

class QZContentWebview;
struct UiContext;

inline const Signal<> kMoreGamesOpenedNotification{"kMoreGamesOpenedNotification"};
inline const Signal<> kMoreGamesClosedNotification{"kMoreGamesClosedNotification"};

/// An advertising network's own more-games page. It posts `kMoreGamesClosedNotification` itself.
class MoreGamesNetwork {
public:
    virtual ~MoreGamesNetwork() = default;

    [[nodiscard]] virtual bool hasMoreGamesNetwork() const = 0;
    virtual void showMoreGames() = 0;
};

/// The plugin through which the Windows Phone host shows its own page.
class WPMoreGames {
public:
    static constexpr std::string_view kName = "WP8-WPMoreGames";

    virtual ~WPMoreGames() = default;

    virtual void show() = 0;
};

/// Shows the catalogue of our other apps, above everything on the screen.
class QZMoreGames {
public:
    QZMoreGames(const UiContext& ui, const std::optional<QZMoreGamesConfig>& config);

    /// The network is asked before the web page is. It must last as long as `open` is called.
    void setNetwork(MoreGamesNetwork& network) { network_ = &network; }

    /// `url` takes the place of the configured address. A page that is still open is closed first.
    void open(std::optional<std::string> url = {});

private:
    bool mayLoad(QZContentWebview& webview, const engine::UrlRequest& request) const;

    const UiContext& ui_;
    QZMoreGamesConfig config_;
    MoreGamesNetwork* network_ = nullptr;
    std::weak_ptr<QZContentWebview> webview_;
};

}  // namespace qz
