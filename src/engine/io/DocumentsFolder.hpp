#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>

namespace engine {

/// The application's documents folder, opened once and held by its directory handle. Every file below it is
/// reached through the handle, never by the folder's path, so that a folder put in its place (by a rename, or
/// a link to another folder) is never read nor written, whenever it comes. This is the one place that knows
/// which folder is the application's.
///
/// The handle keeps its number for the object's life, so that a path through it (`throughHandle`) stays
/// good for libraries that open files by name while they work.
class DocumentsFolder {
public:
    enum class Standing {
        Own,       ///< the held folder is where it belongs
        Gone,      ///< nothing is there, not even a link
        Replaced,  ///< something that is not the held folder is there
    };

    /// Finds or makes the folder, for its owner alone, and opens it. Throws `FileError` when it cannot.
    explicit DocumentsFolder(std::filesystem::path path);
    DocumentsFolder(const DocumentsFolder&) = delete;
    DocumentsFolder& operator=(const DocumentsFolder&) = delete;
    ~DocumentsFolder();

    /// The folder's path as the player knows it, for messages.
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// The handle, to use with the system's `*at` calls.
    [[nodiscard]] int descriptor() const { return descriptor_; }
    /// A path that leads through the handle to the name below the folder, for a library that opens files
    /// itself: "/proc/self/fd/<handle>/<name>".
    [[nodiscard]] std::filesystem::path throughHandle(std::string_view name) const;

    [[nodiscard]] Standing standing() const;
    /// Makes the folder again when it is gone, for its owner alone, and holds the new one; answers whether
    /// the folder in its place is then the held one. Another folder, or a link, is left as it is. Throws
    /// `FileError` when the folder cannot be made.
    [[nodiscard]] bool keep();
    /// How many times the folder has been made again since it was opened.
    [[nodiscard]] int remakings() const;

private:
    [[nodiscard]] Standing standingLocked() const;

    std::filesystem::path path_;
    int descriptor_;
    // The writer's thread changes files while the frame's looks after the folder.
    mutable std::mutex mutex_;
    int remakings_ = 0;
};

}  // namespace engine
