#pragma once

#include "engine/io/Directory.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

struct ShareImage {
    std::string filename;
    engine::Directory baseDir = engine::Directory::Documents;
};

/// The platform's share sheets: the activity sheet of iOS 7 and later, and the social popup of iOS and
/// Android. Absent on the desktop.
class NativeSharePlugin {
public:
    /// Gets the popup's action: "sent", "cancelled", …
    using PopupCallback = std::function<void(std::string_view action)>;

    virtual ~NativeSharePlugin() = default;

    /// The items in this order: the image, the message, the link.
    virtual void showActivitySheet(const std::optional<ShareImage>& image, std::string_view message,
                                   std::string_view url) = 0;
    virtual void showSocialPopup(std::string_view service, std::string_view message, std::string_view url,
                                 const std::vector<ShareImage>& images,
                                 const std::vector<std::string>& hashtags, PopupCallback onDone) = 0;
};

}  // namespace qz
