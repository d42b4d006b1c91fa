#include "engine/desktop/Desktop.hpp"

#include <SDL.h>
#include <fmt/format.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/desktop/FramePacer.hpp"
#include "engine/desktop/Locations.hpp"
#include "engine/desktop/SecretServiceStore.hpp"
#include "engine/desktop/TextEvents.hpp"
#include "engine/desktop/UserTimerDelivery.hpp"
#include "engine/desktop/WindowInput.hpp"
#include "engine/render/SdlSurface.hpp"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kIcon = "Icon.png";
/// How soon a signal is noticed while the window is minimised.
constexpr int kIdleWaitMs = 200;

/// Pictures are decoded into blocks of megabytes, on other threads, and freed once uploaded, and the software
/// GL keeps its copies in such blocks too. By default the C library raises the size from which it maps a
/// block of its own after each such block is freed, and from then on places them in its heaps, where the
/// holes that they leave stay resident. A fixed size keeps each large block in its own mapping, which goes
/// back to the system as soon as it is freed.
void keepLargeBlocksApart() {
#if defined(__GLIBC__)
    constexpr int kMappedFrom = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
#endif
}

FileSystem::Config directoriesOf(const DesktopConfig& config) {
    auto resources = findResources(config.id);
    if (config.dataDirectory) return FileSystem::Config::within(*config.dataDirectory, resources);
    return userDirectories(config.id, std::move(resources));
}

/// The data directory, found or made, and held.
DocumentsFolder holdDataDirectory(const std::filesystem::path& directory) {
    try {
        return DocumentsFolder(directory);
    } catch (const FileError& error) {
        throw std::runtime_error(
            fmt::format("cannot write to the data directory '{}': {}", directory.string(), error.reason()));
    }
}

/// The directories, with the documents directory that is already held.
FileSystem::Config heldDirectories(FileSystem::Config directories, DocumentsFolder& documents) {
    directories.held = &documents;
    return directories;
}

GlWindow::Config windowOf(const DesktopConfig& config) {
    SDL_SetHint(SDL_HINT_APP_NAME, config.title.c_str());
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return {.title = config.title, .size = config.size, .flags = flags};
}

/// The first of the launch pictures for a window of that size that exists; empty for none.
std::string launchPictureOf(const DesktopConfig& config, const std::filesystem::path& resources,
                            PixelSize window) {
    if (!config.launchPictures) return {};
    for (std::string& name : config.launchPictures(window)) {
        if (std::error_code ignored; std::filesystem::is_regular_file(resources / name, ignored)) return name;
    }
    return {};
}

/// Read and decoded on another thread, and scaled to the window that is asked for.
LaunchPicture decodeLaunchPicture(const DesktopConfig& config, const std::filesystem::path& resources) {
    const std::string name = launchPictureOf(config, resources, config.size);
    if (name.empty()) return {};
    auto file = resources / name;
    std::promise<Bitmap> whole;
    auto decoded = whole.get_future();
    auto covering =
        std::async(std::launch::async, [file, size = config.size, whole = std::move(whole)]() mutable {
            try {
                Bitmap pixels = Bitmap::load(file);
                Bitmap covered = pixels.covering(size);
                whole.set_value(std::move(pixels));
                return covered;
            } catch (...) {
                whole.set_exception(std::current_exception());
                throw;
            }
        });
    return {{std::move(file), std::move(decoded)}, std::move(covering)};
}

/// Whether the window may have lost what it showed, and must be drawn into again.
bool shownAgain(std::uint8_t windowEvent) {
    return windowEvent == SDL_WINDOWEVENT_EXPOSED || windowEvent == SDL_WINDOWEVENT_SHOWN ||
           windowEvent == SDL_WINDOWEVENT_RESTORED || windowEvent == SDL_WINDOWEVENT_MAXIMIZED;
}

}  // namespace

Desktop::Desktop(const DesktopConfig& config)
    : directories_(directoriesOf(config)),
      documents_(holdDataDirectory(directories_.documents)),
      lock_(documents_),
      links_(config.linkScheme, documents_),
      launchLink_(config.link),
      log_(documents_, config.id + ".log"),
      output_([this](std::string_view line) { log_.note(line); }, config.showOutput),
      icon_(std::async(std::launch::async,
                       [file = directories_.resources / kIcon]() -> std::optional<Bitmap> {
                           // A window without its icon is still the game's.
                           try {
                               return Bitmap::load(file);
                           } catch (const std::runtime_error&) {
                               return std::nullopt;
                           }
                       })),
      launchPicture_(decodeLaunchPicture(config, directories_.resources)),
      window_(windowOf(config)),
      engine_({.files = heldDirectories(directories_, documents_),
               .device = config.device,
               .screen = window_.drawableSize(),
               .audio = AudioOutput::Device,
               .seed = std::random_device{}()}),
      renderer_(engine_.faults, config.redraw),
      logging_(engine_.onErrorLogged.listen([this](std::string_view text) { log_.write(text); })) {
    keepLargeBlocksApart();
    if (!links_.problem().empty()) log_.write(links_.problem());
    // Told once the device has been tried, by the first sound, which the first frame does not wait for.
    soundCheck_ = engine_.onEnterFrame.listen([this](double) {
        if (!engine_.audio.isOpen()) return;
        if (engine_.audio.output() == AudioOutput::Silent)
            log_.write("There is no sound device; playing without sound");
        soundCheck_ = {};
    });
    showLaunchPicture(config);
    dressWindow();
    connectToSystem(config);
    connectTextInput(engine_.textInput);
}

bool Desktop::handOver(const DesktopConfig& config) {
    if (config.link.empty()) return false;
    const auto documents = directoriesOf(config).documents;
    const auto sent = LinkChannel::send(documents, config.link);
    if (sent.taken || sent.problem.empty()) return sent.taken;
    // Something answered that is not the copy this start should hand the link to. If a copy does run, this
    // start cannot go on either, and the player should learn both.
    try {
        DocumentsFolder folder = holdDataDirectory(documents);
        const DirectoryLock probe(folder);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(
            fmt::format("{}, and it could not be given the link: {}", error.what(), sent.problem));
    }
    return false;
}

void Desktop::dressWindow() {
    SDL_SetWindowMinimumSize(window_.handle(), 60, 40);
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();
    if (auto icon = icon_.get()) {
        const SdlSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(
            icon->data(), icon->width(), icon->height(), 32, icon->width() * 4, SDL_PIXELFORMAT_RGBA32));
        if (surface) SDL_SetWindowIcon(window_.handle(), surface.get());
    }
}

void Desktop::showLaunchPicture(const DesktopConfig& config) {
    if (!launchPicture_.covering.valid()) return;
    const PixelSize window = window_.drawableSize();
    // A window that opened at another size may want another picture, which is then not worth the wait.
    const std::string name = launchPictureOf(config, directories_.resources, window);
    if (name.empty() || directories_.resources / name != launchPicture_.whole.file) return;
    // The first frame draws the whole of it from the pixels decoded here.
    launchTexture_ = engine_.display.textures().load(name, std::move(launchPicture_.whole));
    Bitmap covering;
    try {
        covering = launchPicture_.covering.get();
    } catch (const std::runtime_error&) {
        return;  // the first frame, which reads the same file, tells why
    }
    if (covering.size() != window) return;
    showedLaunchPicture_ = engine_.faults.guard([&] {
        renderer_.showPicture(std::move(covering));
        window_.swap();
    });
}

void Desktop::connectToSystem(const DesktopConfig& config) {
    // The opener fails at once when nothing handles the address, but may last as long as the browser does.
    engine_.urls.setHandler([this](const std::string& url) {
        return programs_.run({"xdg-open", url}, 300ms) != Programs::Outcome::Failed;
    });
    engine_.vibration.setHandler([this] { rumble_.pulse(); });
    engine_.plugins.add<CredentialStore>(std::make_shared<SecretServiceStore>(config.id));
    engine_.accelerometer.setSource([this]() -> std::optional<Motion> {
        const auto raw = motion_.sample();
        if (!raw) return std::nullopt;
        return motionFilter_.take(*raw, 1 / engine_.accelerometer.frequency());
    });

    if (!UserTimerDelivery::isAvailable()) return;
    const auto saves = std::filesystem::canonical(directories_.documents);
    UserTimerDelivery::Sender sender{.title = config.title,
                                     .icon = (directories_.resources / kIcon).string(),
                                     .unitPrefix = fmt::format("{}-{:x}", config.id, hash_value(saves))};
    auto run = [this](const std::vector<std::string>& command) {
        if (programs_.run(command, 500ms) != Programs::Outcome::Failed) return;
        log_.write(fmt::format("Notifications may be wrong or missing: {} failed", command.front()));
    };
    engine_.notifications.setDelivery(std::make_unique<UserTimerDelivery>(std::move(sender), std::move(run)));
}

void Desktop::run() {
    using SteadyClock = std::chrono::steady_clock;
    engine_.notify(ApplicationEvent::Start);
    if (!launchLink_.empty()) log_.note(fmt::format("Opened by {}", launchLink_));
    engine_.onOpened.dispatchGuarded(engine_.faults, launchLink_);
    FramePacer pacer(SteadyClock::now());
    while (!engine_.exitRequested() && !quitSignals_.arrived()) {
        std::this_thread::sleep_until(pacer.due());
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) handle(event);
        for (const std::string& link : links_.take()) {
            log_.note(fmt::format("Opened by {}", link));
            SDL_RaiseWindow(window_.handle());
            engine_.onOpened.dispatchGuarded(engine_.faults, link);
        }

        if (isOutOfSight()) {
            engine_.notify(ApplicationEvent::Suspend);
            SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
            pacer = FramePacer(SteadyClock::now());
        } else {
            engine_.notify(ApplicationEvent::Resume);
            for (int steps = pacer.takeSteps(SteadyClock::now()); steps > 0; --steps) engine_.step();
            engine_.faults.guard([this] { draw(); });
        }
    }
    engine_.notify(ApplicationEvent::Exit);
}

void Desktop::handle(const SDL_Event& event) {
    // SDL turns the close of its last window into a quit only while its hint says so, and the hint can be
    // turned off from the environment: the window's own close is the one to follow.
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        engine_.requestExit();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        engine_.input.cancelTouches();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        engine_.display.resize(window_.drawableSize());
        renderer_.showAgain();
    } else if (event.type == SDL_WINDOWEVENT && shownAgain(event.window.event)) {
        renderer_.showAgain();
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        if (event.key.repeat == 0) toggleFullscreen();
    } else if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_F11) {
        // The desktop's own key: the game never sees it.
    } else if (forwardText(event, engine_.textInput)) {
        // A text field has the keyboard.
    } else {
        PixelSize size;
        SDL_GetWindowSize(window_.handle(), &size.width, &size.height);
        forwardInput(event, size, engine_.display.screen(), engine_.input);
    }
}

void Desktop::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_.handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_.handle(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log_.note(fmt::format("The window cannot change to or from full screen: {}", SDL_GetError()));
}

bool Desktop::isOutOfSight() const {
    return (SDL_GetWindowFlags(window_.handle()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Desktop::draw() {
    renderer_.preload(engine_.display.textures().takeFresh());
    engine_.display.draw(drawList_);
    if (renderer_.render(drawList_,
                         Viewport::fitting(engine_.display.screen().pixels, window_.drawableSize())))
        window_.swap();
    launchTexture_ = nullptr;
}

}  // namespace engine
