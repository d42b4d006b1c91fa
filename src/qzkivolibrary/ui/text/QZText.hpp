#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/ui/text/CountingText.hpp"
#include "qzkivolibrary/ui/text/PlainTextParams.hpp"
#include "qzkivolibrary/ui/text/ShadowText.hpp"

namespace qz {

class QZBitmapText;

struct ShadowParams {
    /// Those of the main text when absent.
    std::optional<std::string> shadowFont;
    std::optional<double> shadowSize;
    /// One copy for each offset; a single one straight behind the text when there is none.
    std::vector<engine::Vec2> shadowOffset;
};

/// Makes the library's text objects: white, centred on their position, and in no group yet.
class QZText {
public:
    QZText(QZBitmapText& bitmapText, QZTimer& timer) : bitmapText_(bitmapText), timer_(timer) {}

    [[nodiscard]] TextPtr newText(const PlainTextParams& params);
    [[nodiscard]] std::shared_ptr<ShadowText> newShadowText(PlainTextParams params,
                                                            const ShadowParams& shadow);

    /// The counter's number takes the place of the label.
    [[nodiscard]] std::shared_ptr<CountingText> newUpdatableText(const PlainTextParams& params,
                                                                 Counter counter = {});
    [[nodiscard]] std::shared_ptr<CountingText> newUpdatableShadowText(const PlainTextParams& params,
                                                                       const ShadowParams& shadow,
                                                                       Counter counter = {});

private:
    QZBitmapText& bitmapText_;
    QZTimer& timer_;
};

}  // namespace qz
