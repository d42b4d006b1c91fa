#pragma once

#include "engine/display/Node.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace qz {

struct ConfigQZ;
struct Platform;
class QZConfigSelectorByStore;
class QZNativeInfo;

/// The maker's native plugin that shows the +1 button.
class PlusOnePlugin {
public:
    static constexpr std::string_view kName = "QZNGooglePlus";

    virtual ~PlusOnePlugin() = default;
    virtual void init(std::string_view bundle) = 0;
    /// The top-left corner in native pixels.
    virtual bool createPlusOneButton(double x, double y, int size, int annotationType) = 0;
    virtual void removePlusOneButton() = 0;
};

/// Places the +1 button over the game through its native plugin, or a red test rectangle in its place, or
/// nothing: which one is chosen at construction.
class QZGooglePlus {
public:
    enum ButtonSize { ButtonSizeSmall = 0, ButtonSizeMedium = 1, ButtonSizeTall = 2, ButtonSizeStandard = 3 };
    enum AnnotationType { AnnotationTypeNone = 0, AnnotationTypeBubble = 1, AnnotationTypeInline = 2 };

    QZGooglePlus(engine::Engine& engine, const ConfigQZ& configQZ, const Platform& platform,
                 const QZConfigSelectorByStore& store, const QZNativeInfo& nativeInfo);
    QZGooglePlus(const QZGooglePlus&) = delete;
    QZGooglePlus& operator=(const QZGooglePlus&) = delete;
    ~QZGooglePlus();

    /// Answers the plugin's answer, when the native button is made.
    std::optional<bool> newPlusOneButton(double x, double y, ButtonSize size = ButtonSizeStandard,
                                         AnnotationType annotationType = AnnotationTypeNone,
                                         double anchorX = 0, double anchorY = 0);
    void removePlusOneButton();
    /// The native variant's answer when there is one.
    [[nodiscard]] bool isVisible() const { return native_ != nullptr || rectangleVariant_; }

    /// Width and height in density-independent pixels.
    [[nodiscard]] static engine::Size buttonSize(ButtonSize size, AnnotationType annotationType);

private:
    engine::Engine& engine_;
    const Platform& platform_;
    const QZNativeInfo& nativeInfo_;
    std::shared_ptr<PlusOnePlugin> native_;
    bool rectangleVariant_ = false;
    std::weak_ptr<engine::Node> rectangle_;  // the stage owns it
};

}  // namespace qz
