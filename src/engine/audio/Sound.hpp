#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class SoundBuffer;

/// A sound that `Audio` has loaded or opened.
class Sound {
public:
    struct Description {
        std::string file;
        std::filesystem::path path;
        double duration = 0;
    };

    Sound(Description description, std::shared_ptr<SoundBuffer> buffer)
        : description_(std::move(description)), buffer_(std::move(buffer)) {}

    /// The resource name that it was asked for by.
    [[nodiscard]] const std::string& file() const { return description_.file; }
    [[nodiscard]] const std::filesystem::path& path() const { return description_.path; }
    /// In milliseconds.
    [[nodiscard]] double duration() const { return description_.duration; }
    /// The decoded samples; null for a stream and when the output is silent.
    [[nodiscard]] const std::shared_ptr<SoundBuffer>& buffer() const { return buffer_; }

private:
    Description description_;
    std::shared_ptr<SoundBuffer> buffer_;
};

}  // namespace engine
