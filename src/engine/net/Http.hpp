#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/io/Directory.hpp"

namespace engine {

class Faults;
class FileSystem;

enum class HttpMethod { Get, Post, Put };

struct HttpRequest {
    /// Only "http" and "https" addresses are contacted.
    std::string url{};
    HttpMethod method = HttpMethod::Get;
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    /// Milliseconds of real time.
    double timeout = 30'000;
};

struct HttpResponse {
    /// 0 when no answer came.
    int status = 0;
    std::string body{};
    /// Why no whole answer came, or why a download could not be saved. A 404 is an answer, not an error.
    std::string error{};

    [[nodiscard]] bool isError() const { return !error.empty(); }
    /// A whole answer with a status in the 200s.
    [[nodiscard]] bool succeeded() const { return !isError() && status / 100 == 2; }
};

/// HTTP that never blocks a frame. Every request completes once, on a later frame, unless its handle is
/// dropped first. Redirects are followed and certificates are verified.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    Http(FileSystem& files, Faults& faults);
    ~Http();

    Handle request(HttpRequest request, Callback onComplete);
    /// Also saves the body as a file, if the request succeeded; otherwise an older file stays as it was.
    Handle download(HttpRequest request, std::string name, Directory directory, Callback onComplete);

    /// While offline, new requests fail without contacting anything.
    void setOnline(bool online) { online_ = online; }
    /// Whether any request has yet to complete.
    [[nodiscard]] bool isBusy() const;

    /// Moves the transfers on and delivers the completions. Called by the engine.
    void advance();

private:
    class Session;
    class Transfer;

    FileSystem& files_;
    Faults& faults_;
    std::shared_ptr<const Session> session_;  // made by the first request that goes out
    std::vector<std::shared_ptr<Transfer>> transfers_;
    bool online_ = true;
};

}  // namespace engine
