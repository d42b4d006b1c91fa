#include "engine/desktop/LinkChannel.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

namespace engine {
namespace {

constexpr int kReadTimeoutMs = 200;

/// The socket's file in the data directory, whose permissions keep other users out; nothing for a path too
/// long for a socket.
std::optional<sockaddr_un> addressFor(const std::filesystem::path& directory) {
    const std::string path = (directory / ".links").string();
    sockaddr_un address{};
    if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(static_cast<char*>(address.sun_path), path.c_str(), path.size() + 1);
    return address;
}

const sockaddr* asSocketAddress(const sockaddr_un& address) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes it so
    return reinterpret_cast<const sockaddr*>(&address);
}

/// The text that the sender wrote before it closed, or nothing when it sent too much or too slowly.
std::optional<std::string> readAll(int connection) {
    std::string text;
    std::array<char, 1024> buffer{};
    while (true) {
        pollfd ready{.fd = connection, .events = POLLIN, .revents = 0};
        if (::poll(&ready, 1, kReadTimeoutMs) <= 0) return std::nullopt;
        const ssize_t count = ::read(connection, buffer.data(), buffer.size());
        if (count < 0) return std::nullopt;
        if (count == 0) return text;
        text.append(buffer.data(), static_cast<std::size_t>(count));
        if (text.size() > LinkChannel::kMaxLength + 1) return std::nullopt;
    }
}

}  // namespace

bool LinkChannel::isLink(std::string_view text, std::string_view scheme) {
    if (text.size() > kMaxLength || text.size() <= scheme.size() + 1) return false;
    if (!text.starts_with(scheme) || text[scheme.size()] != ':') return false;
    return std::ranges::none_of(text,
                                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

LinkChannel::LinkChannel(std::string scheme, const std::filesystem::path& directory)
    : scheme_(std::move(scheme)), socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    const auto address = addressFor(directory);
    if (!socket_.isOpen() || !address) return;
    // The caller holds the directory: a file left there is from a copy that has ended.
    ::unlink(static_cast<const char*>(address->sun_path));
    if (::bind(socket_.get(), asSocketAddress(*address), sizeof(*address)) != 0 ||
        ::listen(socket_.get(), 8) != 0) {
        ::close(socket_.release());
    }
}

std::vector<std::string> LinkChannel::take() {
    std::vector<std::string> links;
    if (!socket_.isOpen()) return links;
    while (true) {
        const FileDescriptor connection(::accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!connection.isOpen()) break;
        auto text = readAll(connection.get());
        if (!text) continue;
        if (text->ends_with('\n')) text->pop_back();
        if (isLink(*text, scheme_)) links.push_back(std::move(*text));
    }
    return links;
}

bool LinkChannel::send(const std::filesystem::path& directory, std::string_view link) {
    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const auto address = addressFor(directory);
    if (!socket.isOpen() || !address) return false;
    if (::connect(socket.get(), asSocketAddress(*address), sizeof(*address)) != 0) return false;
    const std::string line = std::string(link) + "\n";
    std::size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t count = ::send(socket.get(), line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace engine
