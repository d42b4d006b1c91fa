#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct OggVorbis_File;

namespace engine {

/// Decodes a mono or stereo Ogg Vorbis file.
class VorbisFile {
public:
    /// Null when the file is missing or is no such sound. The decoder is loaded by the first file opened
    /// rather than with the program; throws `std::runtime_error` when it cannot be.
    [[nodiscard]] static std::unique_ptr<VorbisFile> open(const std::filesystem::path& path);
    ~VorbisFile();

    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] int rate() const { return rate_; }
    [[nodiscard]] std::size_t frames() const { return frames_; }
    /// In milliseconds.
    [[nodiscard]] double duration() const { return 1000.0 * static_cast<double>(frames_) / rate_; }

    /// The next `frames` frames, interleaved; fewer at the end of the file or where it is damaged.
    [[nodiscard]] std::vector<std::int16_t> read(std::size_t frames);
    void rewind();

private:
    struct Library;

    VorbisFile(std::unique_ptr<const Library> vorbis, std::unique_ptr<OggVorbis_File> file);

    std::unique_ptr<const Library> vorbis_;
    std::unique_ptr<OggVorbis_File> file_;
    int channels_;
    int rate_;
    std::size_t frames_;
};

}  // namespace engine
