#pragma once

#include <AL/al.h>

#include <cstddef>
#include <memory>

namespace engine {

class Mixer;
class VorbisFile;

/// Decoded samples that the mixer holds.
class SoundBuffer {
public:
    /// Decodes up to `frames` frames from where `file` stands; null when it has none left.
    [[nodiscard]] static std::shared_ptr<SoundBuffer> decode(std::shared_ptr<Mixer> mixer, VorbisFile& file,
                                                             std::size_t frames);

    explicit SoundBuffer(std::shared_ptr<Mixer> mixer);
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;
    ~SoundBuffer();

    [[nodiscard]] ALuint name() const { return name_; }

private:
    std::shared_ptr<Mixer> mixer_;
    ALuint name_ = 0;
};

}  // namespace engine
