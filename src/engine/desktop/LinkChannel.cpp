#include "engine/desktop/LinkChannel.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kName = ".links";
/// New connections looked at by one `take()`.
constexpr int kAcceptsAtOnce = 8;
/// How long a sender waits for a copy that does not read.
constexpr timeval kSendTimeout{.tv_sec = 1, .tv_usec = 0};

std::string why() {
    return std::generic_category().message(errno);
}

/// The socket's address in the directory. A directory too deep for a socket's address is reached through
/// this process's descriptor of it, which the address names instead.
std::optional<sockaddr_un> addressIn(const std::filesystem::path& directory, int directoryDescriptor) {
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    std::string path = (directory / kName).string();
    if (path.size() >= sizeof(address.sun_path))
        path = fmt::format("/proc/self/fd/{}/{}", directoryDescriptor, kName);
    if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(static_cast<char*>(address.sun_path), path.c_str(), path.size() + 1);
    return address;
}

const sockaddr* asSocketAddress(const sockaddr_un& address) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes it so
    return reinterpret_cast<const sockaddr*>(&address);
}

/// The user at the other end of a connected socket.
std::optional<uid_t> peerOf(int socket) {
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return std::nullopt;
    return credentials.uid;
}

/// Why the directory is no place for the socket: another user could put one of their own in its place.
std::string unsafeDirectory(int directory, const std::filesystem::path& path) {
    struct stat status {};
    if (::fstat(directory, &status) != 0) return fmt::format("'{}' cannot be read: {}", path.string(), why());
    if (status.st_uid != ::geteuid()) return fmt::format("'{}' belongs to another user", path.string());
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return fmt::format("other users can write to '{}'", path.string());
    return {};
}

}  // namespace

bool LinkChannel::isLink(std::string_view text, std::string_view scheme) {
    if (text.size() > kMaxLength || text.size() <= scheme.size() + 1) return false;
    if (!text.starts_with(scheme) || text[scheme.size()] != ':') return false;
    return std::ranges::none_of(text,
                                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

LinkChannel::LinkChannel(std::string scheme, const DocumentsFolder& folder)
    : scheme_(std::move(scheme)), socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    if (auto reason = listenIn(folder); !reason.empty()) {
        problem_ = fmt::format("links from other starts cannot be received: {}", reason);
        if (socket_.isOpen()) ::close(socket_.release());
    }
}

std::string LinkChannel::listenIn(const DocumentsFolder& folder) {
    if (!socket_.isOpen()) return fmt::format("no socket: {}", why());
    const int at = folder.descriptor();
    const std::filesystem::path& directory = folder.path();
    if (auto unsafe = unsafeDirectory(at, directory); !unsafe.empty()) return unsafe;
    // Bound through the handle, so that the socket is made in the folder held, wherever it now is.
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    const std::string through = folder.throughHandle(kName).string();
    if (through.size() >= sizeof(address.sun_path)) return "the folder's handle is too long for an address";
    std::memcpy(static_cast<char*>(address.sun_path), through.c_str(), through.size() + 1);

    // The caller holds the directory: a file left there is from a copy that has ended. Nobody can connect
    // before the socket listens, and by then only its owner may.
    const std::string path = (directory / kName).string();
    ::unlinkat(at, kName.data(), 0);
    if (::bind(socket_.get(), asSocketAddress(address), sizeof(address)) != 0)  // by path: through the handle
        return fmt::format("'{}' cannot be made: {}", path, why());
    if (::fchmodat(at, kName.data(), S_IRUSR | S_IWUSR, 0) != 0 || ::listen(socket_.get(), 8) != 0) {
        auto reason = fmt::format("'{}' cannot be made private: {}", path, why());
        ::unlinkat(at, kName.data(), 0);
        return reason;
    }
    return {};
}

std::vector<std::string> LinkChannel::take() {
    if (!socket_.isOpen()) return {};
    const auto now = Clock::now();
    acceptWaiting(now);
    open_.remove_if([&](Connection& connection) { return readFrom(connection, now); });

    std::vector<std::string> links;
    while (!arrived_.empty() && links.size() < kMaxTaken) {
        links.push_back(std::move(arrived_.front()));
        arrived_.pop_front();
    }
    return links;
}

void LinkChannel::acceptWaiting(Clock::time_point now) {
    for (int accepted = 0; accepted < kAcceptsAtOnce && open_.size() < kMaxOpen; ++accepted) {
        FileDescriptor connection(::accept4(socket_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!connection.isOpen()) return;
        // The socket's mode keeps other users out; this holds even where its directory lets them in.
        if (peerOf(connection.get()) != ::geteuid()) continue;
        open_.push_back({.socket = std::move(connection), .text = {}, .deadline = now + kDeadline});
    }
}

bool LinkChannel::readFrom(Connection& connection, Clock::time_point now) {
    std::array<char, 1024> buffer{};
    while (true) {
        const ssize_t count = ::read(connection.socket.get(), buffer.data(), buffer.size());
        if (count < 0) return (errno != EAGAIN && errno != EINTR) || now >= connection.deadline;
        if (count == 0) break;
        connection.text.append(buffer.data(), static_cast<std::size_t>(count));
        if (connection.text.size() > kMaxLength + 1) return true;
    }
    std::string& text = connection.text;
    if (text.ends_with('\n')) text.pop_back();
    if (isLink(text, scheme_)) arrived_.push_back(std::move(text));
    return true;
}

LinkChannel::Sent LinkChannel::send(const std::filesystem::path& directory, std::string_view link) {
    // by path: a second start, which holds no folder, reaches the copy that does
    const FileDescriptor folder(::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) return {};
    struct stat status {};
    if (::fstatat(folder.get(), kName.data(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISSOCK(status.st_mode))
        return {};
    const std::string path = (directory / kName).string();
    if (status.st_uid != ::geteuid()) return {.problem = fmt::format("'{}' belongs to another user", path)};

    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const auto address = addressIn(directory, folder.get());
    if (!socket.isOpen() || !address) return {.problem = fmt::format("'{}' cannot be reached", path)};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &kSendTimeout, sizeof(kSendTimeout));
    if (::connect(socket.get(), asSocketAddress(*address), sizeof(*address)) != 0) {  // by path: likewise
        // A socket that nobody listens on is what an ended copy leaves.
        if (errno == ECONNREFUSED || errno == ENOENT) return {};
        return {.problem = fmt::format("'{}' cannot be reached: {}", path, why())};
    }
    if (peerOf(socket.get()) != ::geteuid())
        return {.problem = fmt::format("'{}' is listened to by another user", path)};
    const std::string line = std::string(link) + "\n";
    std::size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t count = ::send(socket.get(), line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return {.problem = fmt::format("the link could not be written to '{}': {}", path, why())};
        sent += static_cast<std::size_t>(count);
    }
    return {.taken = true};
}

}  // namespace engine
