#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/desktop/LinkChannel.hpp"
#include "engine/io/DocumentsFolder.hpp"
#include "engine/io/FileDescriptor.hpp"

namespace {

/// A connection to the channel of the folder, as any client could make it; closed on failure.
engine::FileDescriptor connectTo(const std::filesystem::path& directory) {
    engine::FileDescriptor client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    const std::string path = (directory / ".links").string();
    std::memcpy(static_cast<char*>(address.sun_path), path.c_str(), path.size() + 1);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes it so
    if (::connect(client.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return engine::FileDescriptor(-1);
    return client;
}

// The time of one take of the links, which runs on the frame thread, while five clients hang on their
// connections: one has sent nothing, the others half a link. Their connections are new for each take, and
// those of the take before are closed half sent. The budget is a frame, 16.7 ms, for the worst (`worstMs`).
void takingLinksBesideClientsThatHang(benchmark::State& state) {
    const auto directory =
        std::filesystem::temp_directory_path() / fmt::format("taffyton-bench-links-{}", getpid());
    std::filesystem::create_directories(directory);
    {
        const engine::DocumentsFolder folder(directory);
        engine::LinkChannel channel("taffyton", folder);
        if (!channel.problem().empty()) state.SkipWithError(channel.problem().c_str());
        std::vector<engine::FileDescriptor> clients;
        std::chrono::steady_clock::duration worst{};
        for ([[maybe_unused]] auto iteration : state) {
            state.PauseTiming();
            clients.clear();
            for (int index = 0; index < 5; ++index) {
                clients.push_back(connectTo(directory));
                if (index > 0) ::send(clients.back().get(), "taffyton://half", 15, MSG_NOSIGNAL);
            }
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(channel.take());
            worst = std::max(worst, std::chrono::steady_clock::now() - start);
        }
        state.counters["worstMs"] = std::chrono::duration<double, std::milli>(worst).count();
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}
BENCHMARK(takingLinksBesideClientsThatHang)->Unit(benchmark::kMicrosecond);

}  // namespace
