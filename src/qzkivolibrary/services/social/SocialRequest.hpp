#pragma once

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/services/social/SocialPlugin.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qz {

/// The numbers are those of the bus signals' third word.
enum class RequestType { Login = 1, Logout = 2, Graph = 3, Dialog = 4 };

/// How a request's answer is read before it finishes.
enum class ResponseProcessor { None, Decode, Data, PostToWall };

using SocialCallback = std::function<void(const SocialEvent& event)>;

/// Field name to the JSON text of the value that a listed entry must hold there.
using EntryFilters = std::map<std::string, std::string, std::less<>>;

/// One call that reaches the social plugin, on its way through the line. Every field but `type` may be
/// left as it is.
struct SocialRequest {
    RequestType type = RequestType::Graph;
    /// For a login, those asked for; for any other request, those it needs.
    std::vector<std::string> permissions{};
    SocialCallback callback{};
    bool blockInterface = false;
    /// When it has to wait, it runs next.
    bool queuePush = false;
    bool additionalPermissions = false;
    bool requestedPermissions = false;
    /// Empties the collected list when it is dispatched.
    bool cleanbuffer = false;
    std::string path{};
    std::string httpMethod{};
    SocialParams params{};
    std::string action{};
    ResponseProcessor processResponse = ResponseProcessor::None;
    EntryFilters filters{};
    /// The label of the social hit on success and of the error hits on failure.
    std::string analytics{};
    /// The event logged on success.
    std::string omniataAnalytics{};
    engine::Handle timeoutTimer{};
    /// Where it was first submitted, in debug builds.
    std::string debugTraceback{};
};

using SocialRequestPtr = std::shared_ptr<SocialRequest>;

/// A request to the graph, which empties the collected list when it is dispatched.
[[nodiscard]] SocialRequestPtr graphRequest(std::string path, std::string method, SocialCallback callback,
                                            ResponseProcessor processor,
                                            std::vector<std::string> permissions = {});

/// The one request that the plugin works on, and those that wait for it. It also numbers the plugin's
/// calls, so that an answer to a call that was given up is recognised.
class RequestLine {
public:
    [[nodiscard]] const SocialRequestPtr& current() const { return current_; }
    void setCurrent(SocialRequestPtr request) { current_ = std::move(request); }
    SocialRequestPtr takeCurrent() { return std::exchange(current_, nullptr); }

    /// With `queuePush` at the front (the last so placed runs first), else at the back.
    void wait(SocialRequestPtr request);
    /// The front of the line, or null.
    SocialRequestPtr takeNext();
    /// Every waiting request, in the order in which they would have run; the line is empty afterwards.
    std::vector<SocialRequestPtr> takeWaiting();
    [[nodiscard]] std::size_t waiting() const { return waiting_.size(); }

    /// The number of a new call, which is from now on the only one whose answers count.
    SocialCall beginCall() { return expected_ = ++calls_; }
    /// Whether the event answers the last call made. Events that carry no number always do.
    [[nodiscard]] bool answersLastCall(const SocialEvent& event) const {
        return event.call == 0 || event.call == expected_;
    }

private:
    SocialRequestPtr current_;
    std::deque<SocialRequestPtr> waiting_;
    SocialCall calls_ = 0;
    SocialCall expected_ = 0;
};

/// How the path of a list's next page is cut out of the address that the service gives.
enum class NextPagePath {
    Rest,                    ///< what follows the graph base address
    RestAndAmpersand,        ///< the same, and "&"
    VersionlessAndAmpersand  ///< the same without a leading "v…/" segment, and "&"
};

/// Gathers the entries of a list answer over its pages.
class PageCollector {
public:
    PageCollector(std::string graphBase, NextPagePath rule);
    PageCollector(PageCollector&&) noexcept;
    PageCollector& operator=(PageCollector&&) noexcept;
    ~PageCollector();

    void clear();
    /// Keeps the entries of the page's `data` that pass the filters: a list's in order, an object's by key.
    /// Answers the path of the next page, or nothing when this was the last. An address that does not
    /// begin with the graph base address is not followed.
    std::optional<std::string> add(const Json& page, const EntryFilters& filters);
    /// A list, or an object when the pages held objects.
    [[nodiscard]] const Json& collected() const { return *collected_; }

private:
    std::string graphBase_;
    NextPagePath rule_;
    std::unique_ptr<Json> collected_;
};

/// The value as the text of a query parameter: texts as they are, anything else as JSON.
[[nodiscard]] std::string parameterText(const Json& value);

}  // namespace qz
