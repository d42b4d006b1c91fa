#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/StyleRef.hpp"

namespace qz {

class PageMarker;
struct PageMarkerParams;
class StyleSheet;
struct StyleBuilders;
struct UiContext;

namespace builders {
/// Throws when a marker's image cannot be made.
[[nodiscard]] std::shared_ptr<PageMarker> newPageMarker(const StyleBuilders& with,
                                                        const PageMarkerParams& params);
}  // namespace builders

struct PageMarkerStyle {
    static constexpr std::string_view kKind = "pageMarker";

    ImageSource defaultImage;  ///< one page's marker
    ImageSource overImage;     ///< the current page's
};

struct PageMarkerParams {
    StyleRef<PageMarkerStyle> style = kFirstStyle;
    /// Where a style id is looked up, in place of the default stylesheet.
    const StyleSheet* styleSheet = nullptr;
    int pageNumber = 0;  ///< the number of pages
    /// The screen's centre and its bottom edge by default.
    std::optional<double> x{};
    std::optional<double> y{};
    /// From one page's marker to the next.
    double xOffset = 10;
    double yOffset = 0;
};

/// A marker for each page, and above them one more on the current page. The whole is centred on its position.
class PageMarker final : public engine::Group {
public:
    using Group::Group;

    /// From 1; an index outside the pages changes nothing.
    void setIndex(int index);

    /// In page order.
    [[nodiscard]] const std::vector<engine::NodePtr>& markers() const { return markers_; }
    [[nodiscard]] engine::Node& currentMarker() const { return *currentMarker_; }

private:
    friend std::shared_ptr<PageMarker> builders::newPageMarker(const StyleBuilders& with,
                                                               const PageMarkerParams& params);

    std::vector<engine::NodePtr> markers_;
    engine::NodePtr currentMarker_;
};

/// The factory's page marker; throws when a marker's image cannot be made.
[[nodiscard]] std::shared_ptr<PageMarker> newPageMarker(const UiContext& ui, const PageMarkerParams& params);

}  // namespace qz
