#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/DocumentsFolder.hpp"
#include "engine/io/FileDescriptor.hpp"

namespace engine {

/// Hands the links that a second start of the application is given to the copy that already runs on the same
/// data directory, over a local socket in that directory. Only links of the application's own
/// scheme, on one line and of a sensible length, are taken, and only from the same user.
///
/// Nothing a client does can hold up the frame that takes the links: connections are read without waiting,
/// each within a deadline and a size, a few at a time.
class LinkChannel {
public:
    static constexpr std::size_t kMaxLength = 8192;
    /// How long a sender has, from its connection, to write its link and close.
    static constexpr std::chrono::milliseconds kDeadline{500};
    /// Connections read at once; those beyond wait in the socket's queue.
    static constexpr std::size_t kMaxOpen = 16;
    /// Links handed out by one `take()`; the rest come with the next ones.
    static constexpr std::size_t kMaxTaken = 4;

    /// Listens for the links for the folder, in a socket made below its handle. Without a socket, none
    /// arrive, and `problem()` says why.
    LinkChannel(std::string scheme, const DocumentsFolder& folder);

    /// The links that have arrived since the last call, oldest first. Never waits.
    [[nodiscard]] std::vector<std::string> take();

    /// Why no links can arrive, for the player; empty while they can.
    [[nodiscard]] const std::string& problem() const { return problem_; }

    struct Sent {
        bool taken = false;
        /// Why a copy that seemed to listen did not take the link; empty when nobody listens at all.
        std::string problem{};
    };
    /// Gives the link to the copy that listens for `directory`, if it is the same user's.
    static Sent send(const std::filesystem::path& directory, std::string_view link);

    /// Whether the text is a link of that scheme that may be handed on.
    [[nodiscard]] static bool isLink(std::string_view text, std::string_view scheme);

private:
    struct Connection {
        FileDescriptor socket;
        std::string text;
        std::chrono::steady_clock::time_point deadline;
    };

    /// Why the socket cannot listen in the directory, or nothing once it does.
    std::string listenIn(const DocumentsFolder& folder);
    void acceptWaiting(std::chrono::steady_clock::time_point now);
    /// Reads what the connection has sent so far; answers whether it is finished with, one way or the other.
    bool readFrom(Connection& connection, std::chrono::steady_clock::time_point now);

    std::string scheme_;
    std::string problem_;
    FileDescriptor socket_;
    std::list<Connection> open_;
    std::deque<std::string> arrived_;
};

}  // namespace engine
