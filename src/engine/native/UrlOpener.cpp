#include "engine/native/UrlOpener.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {
namespace {

// This also keeps the system's opener from taking the address for an option or a file.
bool beginsWithScheme(std::string_view url) {
    const auto colon = url.find(':');
    const auto fitsScheme = [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    };
    return colon != std::string_view::npos && std::isalpha(static_cast<unsigned char>(url.front())) &&
           std::ranges::all_of(url.substr(0, colon), fitsScheme);
}

}  // namespace

bool UrlOpener::open(const std::string& url) const {
    return handler_ && beginsWithScheme(url) && handler_(url);
}

}  // namespace engine
