#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/desktop/ControllerRumble.hpp"
#include "engine/desktop/DirectoryLock.hpp"
#include "engine/desktop/ErrorLog.hpp"
#include "engine/desktop/LinkChannel.hpp"
#include "engine/desktop/MotionSensor.hpp"
#include "engine/desktop/OutputCapture.hpp"
#include "engine/desktop/Programs.hpp"
#include "engine/desktop/QuitSignals.hpp"
#include "engine/render/Bitmap.hpp"
#include "engine/render/GlWindow.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Textures.hpp"

union SDL_Event;

namespace engine {

struct DesktopConfig {
    /// Names the application's directories, its log and its timers.
    std::string id;
    std::string title;
    /// The documents directory, in place of the user's own.
    std::optional<std::filesystem::path> dataDirectory{};
    PixelSize size{960, 640};
    bool fullscreen = false;
    DeviceInfo device{};
    /// Standard output goes to the log; with this set, it is shown as well.
    bool showOutput = false;
    /// The application's own link scheme, without the colon; links of others are not taken.
    std::string linkScheme{};
    /// The link that the application was started with, or empty.
    std::string link{};
    /// Whether each frame draws again only what changed. The pixels are the same either way.
    Redraw redraw = Redraw::Partial;
    /// The pictures that the application's first screen shows over the whole of a window of so many pixels,
    /// the best first, as files in the resources. The window shows the first that exists, read and decoded
    /// while the window opens, as soon as it is open and until the first frame is drawn.
    std::function<std::vector<std::string>(PixelSize)> launchPictures{};
};

/// A launch picture, read and decoded while the window opens: whole, for the first frame's texture of its
/// file, and as it covers a window of the size asked for, to show at once.
struct LaunchPicture {
    DecodedAhead whole;
    std::future<Bitmap> covering;
};

/// Hosts an engine in a window of the desktop.
class Desktop {
public:
    /// Throws, with one line for the player, when the resources, the data directory, a display or GL cannot
    /// be had.
    explicit Desktop(const DesktopConfig& config);

    [[nodiscard]] Engine& engine() { return engine_; }
    /// Whether the window has shown one of the configuration's launch pictures.
    [[nodiscard]] bool showedLaunchPicture() const { return showedLaunchPicture_; }
    /// See `DirectoryLock::keep`.
    [[nodiscard]] DirectoryLock::Check keepDataDirectory() { return lock_.keep(); }

    /// Gives the configuration's link to the copy that already runs on its data directory, and answers
    /// whether one took it, in which case this start has nothing more to do. Throws when a copy runs there
    /// but could not be given it.
    [[nodiscard]] static bool handOver(const DesktopConfig& config);

    /// Delivers `Start`, runs frames until the window is closed, a signal comes or the application asks to
    /// end, and delivers `Exit`.
    void run();

private:
    void dressWindow();
    void connectToSystem(const DesktopConfig& config);
    void handle(const SDL_Event& event);
    /// F11 does so, as on any desktop.
    void toggleFullscreen();
    [[nodiscard]] bool isOutOfSight() const;
    void showLaunchPicture(const DesktopConfig& config);
    void draw();

    QuitSignals quitSignals_;
    FileSystem::Config directories_;
    DocumentsFolder
        documents_;  // held from the start: the lock, the links, the log and the files go through it
    DirectoryLock lock_;
    LinkChannel links_;
    std::string launchLink_;
    ErrorLog log_;
    OutputCapture output_;
    Programs programs_;
    ControllerRumble rumble_;
    MotionSensor motion_;
    MotionFilter motionFilter_;
    std::future<std::optional<Bitmap>> icon_;  // read while the window opens
    LaunchPicture launchPicture_;              // likewise
    GlWindow window_;
    Engine engine_;
    Renderer renderer_;
    TexturePtr launchTexture_;  // held until the first frame, which may show it too
    bool showedLaunchPicture_ = false;
    DrawList drawList_;
    Handle logging_;
    Handle soundCheck_;
};

}  // namespace engine
