/*
 * Turns a stretch of a Vorbis file into an OpenAL buffer, which keeps its mixer alive until the
 * buffer has been deleted.
 */
#include "engine/audio/SoundBuffer.hpp"

#include <utility>

#include "engine/audio/Mixer.hpp"
#include "engine/audio/VorbisFile.hpp"

namespace engine {

std::shared_ptr<SoundBuffer> SoundBuffer::decode(std::shared_ptr<Mixer> mixer, VorbisFile& file,
                                                 std::size_t frames) {
    const auto samples = file.read(frames);
    if (samples.empty()) return nullptr;
    auto buffer = std::make_shared<SoundBuffer>(std::move(mixer));
    // The constructor has just selected the mixer's context, so the upload reaches the right one.
    // The size is in bytes and counts the samples of both channels in stereo.
    buffer->mixer_->al().bufferData(
        buffer->name_, file.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
        static_cast<ALsizei>(samples.size() * sizeof samples.front()), file.rate());
    return buffer;
}

SoundBuffer::SoundBuffer(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
    mixer_->select();
    mixer_->al().genBuffers(1, &name_);
}

SoundBuffer::~SoundBuffer() {
    mixer_->select();
    mixer_->al().deleteBuffers(1, &name_);
}

}  // namespace engine
