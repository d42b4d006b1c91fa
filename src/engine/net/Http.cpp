/*
 * Runs HTTP transfers on one shared libcurl multi handle. `request()` makes a transfer and either
 * starts it or marks it failed on the spot; in both cases the callback waits for `advance()`. That
 * method lets curl work, records the results of finished transfers, delivers the answers and drops
 * what has ended. A transfer is answered once its outcome is known and ended once it is delivered
 * or cancelled; only one that is answered and not yet ended reaches its callback.
 */
#include "engine/net/Http.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/Faults.hpp"
#include "engine/io/FileSystem.hpp"
#include "engine/io/SharedLibrary.hpp"

namespace engine {
namespace {

constexpr std::size_t kLargestBody = std::size_t{64} << 20;
constexpr long kMostRedirects = 10;
// One day in milliseconds, 86,400,000, which fits even a 32-bit `long`.
constexpr double kLongestTimeout = 24 * 3600 * 1000;

// A line break in a name or value would end that header early and turn the rest into another one.
// Joining the two strings lets one search cover both.
bool breaksLine(const std::pair<std::string, std::string>& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

/// The network library, loaded by the first request that goes out: most runs make none, and loading it with
/// the program, with all that it links, would lengthen every start.
struct Curl {
    explicit Curl(const SharedLibrary& library)
        : globalInit(library.find<decltype(curl_global_init)>("curl_global_init")),
          globalCleanup(library.find<decltype(curl_global_cleanup)>("curl_global_cleanup")),
          multiInit(library.find<decltype(curl_multi_init)>("curl_multi_init")),
          multiCleanup(library.find<decltype(curl_multi_cleanup)>("curl_multi_cleanup")),
          multiAddHandle(library.find<decltype(curl_multi_add_handle)>("curl_multi_add_handle")),
          multiRemoveHandle(library.find<decltype(curl_multi_remove_handle)>("curl_multi_remove_handle")),
          multiPerform(library.find<decltype(curl_multi_perform)>("curl_multi_perform")),
          multiInfoRead(library.find<decltype(curl_multi_info_read)>("curl_multi_info_read")),
          multiStrerror(library.find<decltype(curl_multi_strerror)>("curl_multi_strerror")),
          easyInit(library.find<decltype(curl_easy_init)>("curl_easy_init")),
          easyCleanup(library.find<decltype(curl_easy_cleanup)>("curl_easy_cleanup")),
          easySetopt(library.find<decltype(curl_easy_setopt)>("curl_easy_setopt")),
          easyGetinfo(library.find<decltype(curl_easy_getinfo)>("curl_easy_getinfo")),
          easyStrerror(library.find<decltype(curl_easy_strerror)>("curl_easy_strerror")),
          slistAppend(library.find<decltype(curl_slist_append)>("curl_slist_append")),
          slistFreeAll(library.find<decltype(curl_slist_free_all)>("curl_slist_free_all")) {}

    decltype(curl_global_init)* globalInit;
    decltype(curl_global_cleanup)* globalCleanup;
    decltype(curl_multi_init)* multiInit;
    decltype(curl_multi_cleanup)* multiCleanup;
    decltype(curl_multi_add_handle)* multiAddHandle;
    decltype(curl_multi_remove_handle)* multiRemoveHandle;
    decltype(curl_multi_perform)* multiPerform;
    decltype(curl_multi_info_read)* multiInfoRead;
    decltype(curl_multi_strerror)* multiStrerror;
    decltype(curl_easy_init)* easyInit;
    decltype(curl_easy_cleanup)* easyCleanup;
    decltype(curl_easy_setopt)* easySetopt;
    decltype(curl_easy_getinfo)* easyGetinfo;
    decltype(curl_easy_strerror)* easyStrerror;
    decltype(curl_slist_append)* slistAppend;
    decltype(curl_slist_free_all)* slistFreeAll;
};

}  // namespace

/// The connections that transfers share. Each transfer keeps it, so that one whose handle outlives the
/// `Http` still ends within a live session.
class Http::Session {
public:
    /// Throws `std::runtime_error` when the library cannot be loaded.
    Session() : library_("libcurl.so.4"), curl_(library_) {
        // `multi_` stays null if initialisation fails; curl then refuses the handle in `send()`,
        // and that becomes the response's error.
        if (curl_.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi_ = curl_.multiInit();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        curl_.multiCleanup(multi_);
        curl_.globalCleanup();
    }

    [[nodiscard]] const Curl& curl() const { return curl_; }
    [[nodiscard]] CURLM* multi() const { return multi_; }

private:
    // Declared before `curl_`, whose pointers are looked up in it and are good only while it stays
    // loaded.
    SharedLibrary library_;
    Curl curl_;
    CURLM* multi_ = nullptr;
};

// One request, from sending to its callback. Curl holds the address of this object and of its
// response body, so it cannot be copied and must stay in place.
class Http::Transfer final : public Registration {
public:
    explicit Transfer(Callback onComplete) : onComplete_(std::move(onComplete)) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() override { disconnect(); }

    void end() noexcept override {
        ended_ = true;
        disconnect();
    }
    [[nodiscard]] bool ended() const noexcept override { return ended_; }

    void send(const HttpRequest& request, std::shared_ptr<const Session> session) {
        session_ = std::move(session);
        const Curl& curl = session_->curl();
        easy_ = curl.easyInit();
        for (const auto& [name, value] : request.headers) {
            headers_ = curl.slistAppend(headers_, (name + ": " + value).c_str());
        }
        // Lets `advance()` get from a finished curl handle back to its transfer.
        curl.easySetopt(easy_, CURLOPT_PRIVATE, this);
        curl.easySetopt(easy_, CURLOPT_URL, request.url.c_str());
        curl.easySetopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easySetopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl.easySetopt(easy_, CURLOPT_MAXREDIRS, kMostRedirects);
        curl.easySetopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // Giving up must not wait for a name lookup that hangs.
        curl.easySetopt(easy_, CURLOPT_QUICK_EXIT, 1L);
        // At least 1 ms, because curl reads 0 as no limit: 0.4 becomes 1, not 0.
        curl.easySetopt(easy_, CURLOPT_TIMEOUT_MS,
                        static_cast<long>(std::clamp(request.timeout, 1.0, kLongestTimeout)));
        curl.easySetopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl.easySetopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curl.easySetopt(easy_, CURLOPT_WRITEDATA, &response_.body);
        if (request.method != HttpMethod::Get) {
            // The size goes first, because curl copies that many bytes when it gets the body;
            // without it the copy would end at the first zero byte. A copy is needed since
            // `request` is gone by the time curl sends.
            curl.easySetopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl.easySetopt(easy_, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        // The body options make this a POST; only the method's name is replaced.
        if (request.method == HttpMethod::Put) curl.easySetopt(easy_, CURLOPT_CUSTOMREQUEST, "PUT");
        if (const CURLMcode code = curl.multiAddHandle(session_->multi(), easy_))
            fail(curl.multiStrerror(code));
    }

    void fail(std::string error) {
        response_.error = std::move(error);
        answered_ = true;
    }

    // A transfer that breaks off may already have a status, such as 200 before a timeout. The
    // partial body is dropped and the error set, so `succeeded()` is false all the same.
    void finish(CURLcode result) {
        long status = 0;
        session_->curl().easyGetinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        response_.status = static_cast<int>(status);
        answered_ = true;
        if (result != CURLE_OK) {
            response_.body.clear();
            fail(session_->curl().easyStrerror(result));
        }
    }

    void deliverIfAnswered() {
        if (!answered_ || ended_) return;
        // Ended before the callback runs, so that a callback that throws is not called again on
        // the next frame.
        end();
        if (onComplete_) onComplete_(response_);
    }

private:
    // Curl takes a count other than the one it offered as a failure, so 0 ends the transfer. The
    // limit is 67,108,864 bytes: with 67,108,860 held, 4 more are kept and 10 more are refused.
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* target) {
        auto& body = *static_cast<std::string*>(target);
        if (body.size() + size * count > kLargestBody) return 0;
        body.append(data, size * count);
        return size * count;
    }

    void disconnect() noexcept {
        if (!easy_) return;
        const Curl& curl = session_->curl();
        // The handle leaves the session before it is freed, and the header list goes last because
        // the handle refers to it. With `easy_` cleared, a second call, as from the destructor
        // after `end()`, does nothing.
        curl.multiRemoveHandle(session_->multi(), easy_);
        curl.easyCleanup(std::exchange(easy_, nullptr));
        curl.slistFreeAll(std::exchange(headers_, nullptr));
    }

    Callback onComplete_;
    HttpResponse response_;
    std::shared_ptr<const Session> session_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    bool answered_ = false;
    bool ended_ = false;
};

Http::Http(FileSystem& files, Faults& faults) : files_(files), faults_(faults) {}

Http::~Http() = default;

Handle Http::request(HttpRequest request, Callback onComplete) {
    const auto transfer = transfers_.emplace_back(std::make_shared<Transfer>(std::move(onComplete)));
    if (request.url.empty()) {
        transfer->fail("No address given");
    } else if (std::ranges::any_of(request.headers, breaksLine)) {
        transfer->fail("A header holds a line break");
    } else if (!online_) {
        transfer->fail("The network is off");
    } else {
        try {
            // If loading throws, `session_` stays null and the next request tries again.
            if (!session_) session_ = std::make_shared<const Session>();
            transfer->send(request, session_);
        } catch (const std::runtime_error& error) {
            transfer->fail(fmt::format("The network cannot be reached: {}", error.what()));
        }
    }
    return Handle(transfer);
}

Handle Http::download(HttpRequest request, std::string name, Directory directory, Callback onComplete) {
    // Saves before the caller hears of it. The response is taken by value so that a failed save
    // can add its error, which makes `succeeded()` false even with status 200.
    auto save = [this, name = std::move(name), directory,
                 onComplete = std::move(onComplete)](HttpResponse response) {
        try {
            if (response.succeeded()) files_.replace(name, directory, response.body);
        } catch (const FileError& error) {
            response.error = error.what();
        }
        if (onComplete) onComplete(response);
    };
    return this->request(std::move(request), std::move(save));
}

bool Http::isBusy() const {
    return std::ranges::any_of(transfers_, [](const auto& transfer) { return !transfer->ended(); });
}

void Http::advance() {
    if (transfers_.empty()) return;
    if (session_) {
        const Curl& curl = session_->curl();
        int count = 0;
        curl.multiPerform(session_->multi(), &count);
        // Results are only recorded here; callbacks wait until the loop is over, so they cannot
        // add or remove handles while messages are read.
        while (const CURLMsg* message = curl.multiInfoRead(session_->multi(), &count)) {
            void* transfer = nullptr;
            curl.easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            static_cast<Transfer*>(transfer)->finish(message->data.result);
        }
    }
    // A copy, because callbacks make and drop requests.
    const auto transfers = transfers_;
    for (const auto& transfer : transfers) faults_.guard([&] { transfer->deliverIfAnswered(); });
    // Requests made by callbacks are in this list but not in the copy; they stay unless they have
    // already ended.
    std::erase_if(transfers_, [](const auto& transfer) { return transfer->ended(); });
}

}  // namespace engine
