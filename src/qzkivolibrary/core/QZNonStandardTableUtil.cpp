#include "qzkivolibrary/core/QZNonStandardTableUtil.hpp"

#include <memory>

namespace qz::detail {

std::optional<std::pair<std::string, Json>> standardNext(const Json& table,
                                                         const std::optional<std::string>& key) {
    const QZTableProxy plain(
        std::shared_ptr<const Json>(std::shared_ptr<const Json>(), &table),
        [](const Json& t, const std::string& field) -> QZTableProxy::Value {
            const Json* entry = tableEntry(t, field);
            return entry ? *entry : Json();
        },
        [](const std::string&, const Json&) {});
    auto entry = plain.next(key);
    if (!entry) return std::nullopt;
    return std::pair{std::move(entry->first), std::get<Json>(std::move(entry->second))};
}

Json assemble(std::vector<std::pair<std::string, Json>> entries) {
    bool list = !entries.empty();
    for (std::size_t at = 0; list && at < entries.size(); ++at)
        list = entries[at].first == std::to_string(at + 1);
    Json table = list ? Json::array() : Json::object();
    for (auto& [key, value] : entries) {
        if (list) {
            table.push_back(std::move(value));
        } else {
            table[key] = std::move(value);
        }
    }
    return table;
}

}  // namespace qz::detail
