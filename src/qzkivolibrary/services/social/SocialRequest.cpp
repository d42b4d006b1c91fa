/*
 * Holds the working parts that a client of the social plugin builds on: the making of graph
 * requests, permission look-ups, the waiting line and the gathering of paged lists. Requests are
 * passed along as shared pointers, and the line hands them out by moving them. The collector keeps
 * its entries between calls of `add`, so `clear` has to come before an unrelated list.
 */
#include "qzkivolibrary/services/social/SocialRequest.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <utility>

namespace qz {

SocialRequestPtr graphRequest(std::string path, std::string method, SocialCallback callback,
                              ResponseProcessor processor, std::vector<std::string> permissions) {
    return std::make_shared<SocialRequest>(SocialRequest{.type = RequestType::Graph,
                                                         .permissions = std::move(permissions),
                                                         .callback = std::move(callback),
                                                         .cleanbuffer = true,
                                                         .path = std::move(path),
                                                         .httpMethod = std::move(method),
                                                         .processResponse = processor});
}

std::string_view socialEventTypeName(SocialEventType type) {
    switch (type) {
        case SocialEventType::Session: return "session";
        case SocialEventType::Request: return "request";
        case SocialEventType::Dialog: return "dialog";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// An empty `needed` is granted by any list, even an empty one. Order and duplicates do not matter.
bool allGranted(const std::vector<std::string>& needed, const std::vector<std::string>& granted) {
    return std::ranges::all_of(
        needed, [&](const std::string& name) { return std::ranges::find(granted, name) != granted.end(); });
}

const std::vector<std::string>& permissionsFor(const PermissionTable& table, std::string_view operation) {
    // Static, because the function answers a reference that must outlive the call. A found entry
    // refers into `table`, so it is valid only as long as that entry is.
    static const std::vector<std::string> kNone;
    const auto found = table.find(operation);
    return found == table.end() ? kNone : found->second;
}

void RequestLine::wait(SocialRequestPtr request) {
    // With A and B waiting, placing C and then D at the front gives the order D, C, A, B.
    if (request->queuePush) {
        waiting_.push_front(std::move(request));
    } else {
        waiting_.push_back(std::move(request));
    }
}

SocialRequestPtr RequestLine::takeNext() {
    if (waiting_.empty()) return nullptr;
    SocialRequestPtr next = std::move(waiting_.front());
    waiting_.pop_front();
    return next;
}

std::vector<SocialRequestPtr> RequestLine::takeWaiting() {
    std::vector<SocialRequestPtr> all(std::make_move_iterator(waiting_.begin()),
                                      std::make_move_iterator(waiting_.end()));
    // Moving from the elements leaves null pointers in the deque, so it must be emptied before
    // anyone takes from it again.
    waiting_.clear();
    return all;
}

PageCollector::PageCollector(std::string graphBase, NextPagePath rule)
    : graphBase_(std::move(graphBase)), rule_(rule), collected_(std::make_unique<Json>(Json::array())) {}
// Moving hands over the list and leaves the source with a null `collected_`. The source may then
// only be destroyed or assigned to, as the other methods dereference it unchecked.
PageCollector::PageCollector(PageCollector&&) noexcept = default;
PageCollector& PageCollector::operator=(PageCollector&&) noexcept = default;
PageCollector::~PageCollector() = default;

void PageCollector::clear() {
    *collected_ = Json::array();
}

namespace {

bool passes(const Json& entry, const EntryFilters& filters) {
    return std::ranges::all_of(filters, [&](const auto& filter) {
        // A missing field fails the filter. The comparison is between JSON texts, so the filter
        // text true matches the boolean but not the string "true", whose JSON text has quotes. No
        // filters let every entry pass.
        const Json* value = findField(entry, filter.first);
        return value != nullptr && encodeJson(*value) == filter.second;
    });
}

}  // namespace

std::optional<std::string> PageCollector::add(const Json& page, const EntryFilters& filters) {
    const Json* data = findField(page, "data");
    if (data == nullptr) return std::nullopt;
    if (data->is_array()) {
        // The collected value takes the shape of the page's data. A change of shape between pages
        // discards what was gathered before.
        if (!collected_->is_array()) *collected_ = Json::array();
        for (const Json& entry : *data) {
            if (passes(entry, filters)) collected_->push_back(entry);
        }
    } else if (data->is_object()) {
        if (!collected_->is_object()) *collected_ = Json::object();
        for (const auto& [key, entry] : data->items()) {
            // A key that comes again on a later page replaces the earlier entry.
            if (passes(entry, filters)) (*collected_)[key] = entry;
        }
    }
    const Json* paging = findField(page, "paging");
    const Json* next = paging == nullptr ? nullptr : findField(*paging, "next");
    if (next == nullptr || !next->is_string()) return std::nullopt;
    const auto& address = next->get_ref<const std::string&>();
    // An empty base address would match every address as a prefix, so it is ruled out first and
    // ends the paging after one page.
    if (graphBase_.empty() || !address.starts_with(graphBase_)) return std::nullopt;
    std::string path = address.substr(graphBase_.size());
    // For example, the remainder "v2.0/me/friends?limit=5" loses everything up to the first slash
    // and, with the "&" added below, becomes "me/friends?limit=5&".
    if (rule_ == NextPagePath::VersionlessAndAmpersand && path.starts_with('v')) {
        if (const auto slash = path.find('/'); slash != std::string::npos) path.erase(0, slash + 1);
    }
    if (rule_ != NextPagePath::Rest) path += "&";
    return path;
}

std::string parameterText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : encodeJson(value);
}

}  // namespace qz
