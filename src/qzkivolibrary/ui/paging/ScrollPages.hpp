#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "qzkivolibrary/ui/paging/ScrollContainer.hpp"

namespace qz {

/// A scroll view for content too large to build at once. It only makes and wires its two halves:
///
/// - `Model(ScrollContainer&, Model::Config)` knows the page builders and where each page belongs. Its
///   `loadVisiblePages` and `unloadInvisiblePages` build and destroy pages for the content's present
///   position.
/// - `Controller(ScrollContainer&, Model&, Controller::Config)` moves the content and calls those two. One
/// that
///   is a game object starts and stops with the container; one that takes drags derives from
///   `DragController`.
///
/// Nothing is built until the container starts.
template <class Model, class Controller>
class ScrollPages : public ScrollContainer {
public:
    struct Config {
        ContentBuilder contentBuilder{};  ///< an empty group by default
        typename Model::Config modelConfig{};
        typename Controller::Config controllerConfig{};
        GameObjectNotifications gameObjectNotifications{};
    };

    ScrollPages(const UiContext& ui, Config config)
        : ScrollContainer(ui, config.contentBuilder, std::move(config.gameObjectNotifications)),
          model_(*this, std::move(config.modelConfig)),
          controller_(std::make_shared<Controller>(*this, model_, std::move(config.controllerConfig))) {
        if constexpr (std::derived_from<Controller, GameObject>) gameObject_insert(*controller_);
    }

    [[nodiscard]] static std::shared_ptr<ScrollPages> create(const UiContext& ui, Config config) {
        return std::make_shared<ScrollPages>(ui, std::move(config));
    }

    [[nodiscard]] Model& model() { return model_; }
    [[nodiscard]] const Model& model() const { return model_; }
    [[nodiscard]] Controller& controller() const { return *controller_; }

private:
    Model model_;
    std::shared_ptr<Controller> controller_;
};

}  // namespace qz
