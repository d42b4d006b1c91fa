#pragma once

#include <filesystem>
#include <string_view>

namespace support {

/// A new empty directory that goes, with its contents, when this does.
class TempDirectory {
public:
    TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// Makes a file, and the folders on the way to it.
    void write(const std::filesystem::path& name, std::string_view contents) const;

private:
    std::filesystem::path path_;
};

}  // namespace support
