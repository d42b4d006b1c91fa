#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/media/SoundInfo.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/widgets/QZStateButton.hpp"

namespace qz {

class QZAudio;
class QZTabView;

struct TabViewParams {
    enum class Orientation { Horizontal, Vertical, None };

    struct View {
        double x = 0;
        double y = 0;
        /// Its place among the tab view's children; the higher lies above.
        int zIndex = 1;
        ImageSource backgroundImage{};
    };
    struct ButtonView : View {
        /// How the tabs advance, beyond `buttonOffset`: by their width, by their height, or not at all.
        Orientation orientation = Orientation::Horizontal;
    };
    struct Tab {
        std::string label{};
        StyleRef<ButtonStyle> defaultStyle = kFirstStyle;
        StyleRef<ButtonStyle> selectedStyle = kFirstStyle;
        /// Played on a touch of the tab.
        SoundPtr sound{};
        /// Fill in what the look leaves empty. The selected look calls only the release callback given here.
        ButtonParams defaultParams{};
        ButtonParams selectedParams{};
    };
    struct Callbacks {
        std::function<void(QZTabView&, engine::Node& content)> onInsert{};
        std::function<void(QZTabView&, engine::Node& content)> onRemove{};
    };

    ButtonView buttonViewParams{{.zIndex = 2}};
    View contentViewParams{};
    std::size_t initialContentIndex = 0;
    std::vector<Tab> buttons{};
    engine::Vec2 buttonOffset{};
    /// The content of a tab, or null to leave the tabs and the content as they are.
    std::function<engine::NodePtr(std::size_t index)> contentCallback{};
    Callbacks callbacks{};
    /// Keeps the content's own anchor, in place of its top left.
    bool ignoreReferencePoint = false;
};

/// A strip of tabs over a content area. A touch on a tab asks for its content, shows it and selects the tab.
class QZTabView final : public engine::Group {
public:
    QZTabView(const UiContext& ui, QZAudio& audio, TabViewParams params);

    /// Does nothing without a content callback, or when it gives nothing for the tab.
    void setContentIndex(std::size_t index);
    /// Shows tab `index` selected and the others not, and brings it to the front; all unselected when
    /// absent. The content stays.
    void selectButton(std::size_t index) { deselectAllButtons(index); }
    void deselectAllButtons(std::optional<std::size_t> selectedIndex = std::nullopt);
    /// In place of any content shown.
    void insertTabViewContent(const engine::NodePtr& content);
    void removeTabViewContent();
    /// Null when none shows.
    [[nodiscard]] engine::Node* getContent() const { return content_.get(); }

    [[nodiscard]] const std::vector<std::shared_ptr<QZStateButton>>& buttons() const { return buttons_; }
    [[nodiscard]] engine::Group& contentView() const { return *contentView_; }
    [[nodiscard]] engine::Group& buttonView() const { return *buttonView_; }

private:
    std::shared_ptr<engine::Group> newView(const UiContext& ui, const TabViewParams::View& params);
    void layOutTabs(const UiContext& ui, QZAudio& audio);

    TabViewParams params_;
    std::shared_ptr<engine::Group> contentView_;
    std::shared_ptr<engine::Group> buttonView_;
    std::vector<std::shared_ptr<QZStateButton>> buttons_;
    engine::NodePtr content_;
};

}  // namespace qz
