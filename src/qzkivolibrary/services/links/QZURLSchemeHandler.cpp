#include "qzkivolibrary/services/links/QZURLSchemeHandler.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/core/Url.hpp"

namespace qz {
namespace {

/// Whether the text reads as an address at all: a scheme, then a colon.
bool hasScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos) return false;
    const auto fits = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    return std::isalpha(static_cast<unsigned char>(url.front())) &&
           std::ranges::all_of(url.substr(0, colon), fits);
}

/// A link's table is a record or a list; anything else it carries reads as an empty table.
Json tableIn(std::string_view url) {
    const auto parameters = urlParameters(url);
    if (!parameters) return Json::object();
    auto decoded = tryDecodeJson(urlUnescape(*parameters));
    if (!decoded || !isTable(*decoded)) return Json::object();
    return std::move(*decoded);
}

}  // namespace

QZURLSchemeHandler::QZURLSchemeHandler(engine::Engine& engine, QZNotification& bus)
    : bus_(bus),
      params_(std::make_unique<Json>(Json::object())),
      opened_(engine.onOpened.listen([this](std::string_view url) { onOpened(url); })) {}

QZURLSchemeHandler::~QZURLSchemeHandler() = default;

std::string QZURLSchemeHandler::buildURL(std::string_view scheme, const Json& params) {
    return std::string(scheme) + "://quillmarkgames/data;" + urlEscape(encodeJson(params));
}

std::string QZURLSchemeHandler::buildURL(std::string_view scheme) {
    return buildURL(scheme, Json::object());
}

void QZURLSchemeHandler::onOpened(std::string_view url) {
    if (url.empty() || !hasScheme(url)) return;
    *params_ = tableIn(url);
    bus_.notify(kApplicationOpenedFromURL, *params_);
}

}  // namespace qz
