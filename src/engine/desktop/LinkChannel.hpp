#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileDescriptor.hpp"

namespace engine {

/// Hands the links that a second start of the application is given to the copy that already runs on the same
/// data directory, over a local socket in that directory. Only links of the application's own
/// scheme, on one line and of a sensible length, are taken.
class LinkChannel {
public:
    static constexpr std::size_t kMaxLength = 8192;

    /// Listens for the links for `directory`. Without a socket, none arrive.
    LinkChannel(std::string scheme, const std::filesystem::path& directory);

    /// The links that have arrived since the last call, oldest first. Never blocks for long.
    [[nodiscard]] std::vector<std::string> take();

    /// Gives the link to the copy that listens for `directory`, and answers whether one took it.
    static bool send(const std::filesystem::path& directory, std::string_view link);

    /// Whether the text is a link of that scheme that may be handed on.
    [[nodiscard]] static bool isLink(std::string_view text, std::string_view scheme);

private:
    std::string scheme_;
    FileDescriptor socket_;
};

}  // namespace engine
