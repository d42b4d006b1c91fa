#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "qzkivolibrary/core/GameObjectCallbacks.hpp"
#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "qzkivolibrary/ui/screens/ScreenModules.hpp"

namespace qz {

struct ContentStackConfig {
    /// The invisible rectangle that gives the stack its extent; by default the screen and 8 units around it.
    std::optional<double> width{};
    std::optional<double> height{};
    std::optional<double> anchorX{};
    std::optional<double> anchorY{};
    GameObjectCallbacks<QZContentStack> callbacks{};
    GameObjectNotifications notifications{};
};

/// Holds screens from bottom to top, and creates, starts, stops and removes them. Stopping the stack pops
/// them all; pausing it leaves them alone.
///
/// An index counts from the bottom, which is 0, or back from the top, which is -1. Every operation may be
/// used inside any callback of any screen: asking again for a screen that is being popped pops nothing more.
class QZContentStack final : public engine::Group, public GameObject {
public:
    explicit QZContentStack(const UiContext& ui, ContentStackConfig config = {});
    ~QZContentStack() override;

    [[nodiscard]] const UiContext& ui() const { return ui_; }

    [[nodiscard]] std::size_t getAmountContents() const { return stack_->numChildren(); }
    [[nodiscard]] bool isEmpty() const { return getAmountContents() == 0; }
    [[nodiscard]] std::optional<std::size_t> getIndexOfContent(const Screen& screen) const {
        return stack_->indexOf(screen);
    }
    [[nodiscard]] std::optional<std::string_view> getPathOfContent(const Screen& screen) const;
    /// Null when no screen is there.
    [[nodiscard]] ScreenPtr peekContent(int index = -1) const;
    /// The top screen, if it is a `T`.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> peekContent() const {
        return std::dynamic_pointer_cast<T>(peekContent());
    }

    // Pushing makes `T(stack, args...)`.

    /// The new screen goes beneath the one at `index`, or on top when the index lies past the top.
    template <ScreenClass T, class... Args>
    std::shared_ptr<T> pushContentAtIndex(int index, Args&&... args) {
        auto screen = std::make_shared<T>(*this, std::forward<Args>(args)...);
        insertContent(index, *screen, T::kPath);
        return screen;
    }
    template <ScreenClass T, class... Args>
    std::shared_ptr<T> pushContent(Args&&... args) {
        return pushContentAtIndex<T>(kOnTop, std::forward<Args>(args)...);
    }
    template <ScreenClass T, class... Args>
    std::shared_ptr<T> pushContentAndStart(Args&&... args) {
        return started(pushContent<T>(std::forward<Args>(args)...));
    }
    /// For `pushContentAndStart<Popup>({.title = "Hello"})`.
    template <ScreenClass T>
    std::shared_ptr<T> pushContentAndStart(typename T::Params&& params) {
        return started(pushContent<T>(std::move(params)));
    }
    /// For `pushContentAndStart<Popup>(game, {.title = "Hello"})`.
    template <ScreenClass T, class Context>
    std::shared_ptr<T> pushContentAndStart(Context&& context, typename T::Params&& params) {
        return started(pushContent<T>(std::forward<Context>(context), std::move(params)));
    }

    /// Null, and nothing is made, when `old` is not on this stack.
    template <ScreenClass T, class... Args>
    std::shared_ptr<T> pushUnderContent(const Screen& old, Args&&... args) {
        const auto index = getIndexOfContent(old);
        return index ? pushContentAtIndex<T>(static_cast<int>(*index), std::forward<Args>(args)...) : nullptr;
    }
    template <ScreenClass T, class... Args>
    std::shared_ptr<T> pushUnderContentAndStart(const Screen& old, Args&&... args) {
        return started(pushUnderContent<T>(old, std::forward<Args>(args)...));
    }

    /// Pushes the `ScreenModule` at `path`, or the default content when there is none.
    ScreenPtr pushContent(std::string_view path);
    ScreenPtr pushContentAndStart(std::string_view path) { return started(pushContent(path)); }
    /// Pushes a screen that was made for this stack, by the path of the module that made it.
    ScreenPtr pushContentAndStart(ScreenPtr screen, std::string_view path) {
        insertContent(kOnTop, *screen, path);
        return started(std::move(screen));
    }

    /// Shows the loading screen first; the simulator only waits a frame. The arguments are copied until then,
    /// so pass a reference as `std::ref`.
    template <ScreenClass T, class... Args>
    void pushContentAndStartWithConfigurableLoading(LoadingConfig loading, Args... args) {
        loadThen(std::move(loading), [this, args...]() mutable {
            started(pushContent<T>(static_cast<std::unwrap_reference_t<Args>&>(args)...));
        });
    }
    template <ScreenClass T, class... Args>
    void pushContentAndStartWithLoading(Args... args) {
        pushContentAndStartWithConfigurableLoading<T>({}, std::move(args)...);
    }

    /// Stops the screen and leaves it in place.
    void stopContent(Screen& screen) { screen.gameObject_stop(); }
    /// Stops and removes the screen, then each finished one that this uncovers. On an empty stack it warns
    /// and answers null; it throws for any other index that holds no screen.
    ScreenPtr popContentAtIndex(int index);
    ScreenPtr popContent() { return popContentAtIndex(-1); }
    void popAllContents();
    /// Marks the screen as finished: it is popped when a pop leaves it on top.
    void setWillPopContent(Screen& screen) { screen.willAutoPop_ = true; }
    /// Pops the top screen; one beneath others is stopped and marked. Ignores a screen that is not on this
    /// stack.
    void popOrStopContent(Screen& screen);

private:
    static constexpr int kOnTop = std::numeric_limits<int>::max();

    template <class T>
    static std::shared_ptr<T> started(std::shared_ptr<T> screen) {
        if (screen) screen->gameObject_start();
        return screen;
    }

    void onStart() override { callbacks_.onStart(*this); }
    void onPause() override { callbacks_.onPause(*this); }
    void onResume() override { callbacks_.onResume(*this); }
    void onStop() override;

    [[nodiscard]] int positionOf(int index) const;
    void insertContent(int index, Screen& screen, std::string_view path);
    void loadThen(LoadingConfig loading, std::function<void()> push);
    void pop(const ScreenPtr& screen);
    /// The uppermost screen that no pop further up the call stack is busy with.
    [[nodiscard]] ScreenPtr topStayingContent() const;

    void layOut();

    const UiContext& ui_;
    GameObjectCallbacks<QZContentStack> callbacks_;
    std::optional<double> width_, height_, anchorX_, anchorY_;
    std::shared_ptr<engine::Node> extent_;
    engine::GroupPtr stack_;  // holds screens only
    engine::Handle followScreen_;
};

}  // namespace qz
