#include "engine/net/Http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/Faults.hpp"
#include "engine/io/FileSystem.hpp"

namespace engine {
namespace {

constexpr std::size_t kLargestBody = std::size_t{64} << 20;
constexpr long kMostRedirects = 10;
constexpr double kLongestTimeout = 24 * 3600 * 1000;

bool breaksLine(const std::pair<std::string, std::string>& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

}  // namespace

/// The connections that transfers share.
class Http::Session {
public:
    Session() {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi_ = curl_multi_init();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    [[nodiscard]] CURLM* multi() const { return multi_; }

private:
    CURLM* multi_ = nullptr;
};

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

    void send(const HttpRequest& request, CURLM* multi) {
        easy_ = curl_easy_init();
        multi_ = multi;
        for (const auto& [name, value] : request.headers) {
            headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
        }
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMostRedirects);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // Giving up must not wait for a name lookup that hangs.
        curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::clamp(request.timeout, 1.0, kLongestTimeout)));
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &response_.body);
        if (request.method != HttpMethod::Get) {
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        if (request.method == HttpMethod::Put) curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, "PUT");
        if (const CURLMcode code = curl_multi_add_handle(multi_, easy_)) fail(curl_multi_strerror(code));
    }

    void fail(std::string error) {
        response_.error = std::move(error);
        answered_ = true;
    }

    void finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        response_.status = static_cast<int>(status);
        answered_ = true;
        if (result != CURLE_OK) {
            response_.body.clear();
            fail(curl_easy_strerror(result));
        }
    }

    void deliverIfAnswered() {
        if (!answered_ || ended_) return;
        end();
        if (onComplete_) onComplete_(response_);
    }

private:
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* target) {
        auto& body = *static_cast<std::string*>(target);
        if (body.size() + size * count > kLargestBody) return 0;
        body.append(data, size * count);
        return size * count;
    }

    void disconnect() noexcept {
        if (!easy_) return;
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(std::exchange(easy_, nullptr));
        curl_slist_free_all(std::exchange(headers_, nullptr));
    }

    Callback onComplete_;
    HttpResponse response_;
    CURLM* multi_ = nullptr;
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
        if (!session_) session_ = std::make_unique<Session>();
        transfer->send(request, session_->multi());
    }
    return Handle(transfer);
}

Handle Http::download(HttpRequest request, std::string name, Directory directory, Callback onComplete) {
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
        int count = 0;
        curl_multi_perform(session_->multi(), &count);
        while (const CURLMsg* message = curl_multi_info_read(session_->multi(), &count)) {
            void* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            static_cast<Transfer*>(transfer)->finish(message->data.result);
        }
    }
    // A copy, because callbacks make and drop requests.
    const auto transfers = transfers_;
    for (const auto& transfer : transfers) faults_.guard([&] { transfer->deliverIfAnswered(); });
    std::erase_if(transfers_, [](const auto& transfer) { return transfer->ended(); });
}

}  // namespace engine
