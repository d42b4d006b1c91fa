/*
 * Gives a channel its voice: one that only counts time when there is no mixer, or one that feeds
 * an OpenAL source. A mixed voice does its work in `advance`, which drops the buffers that have
 * been played, refills the queue and restarts the source if need be. It has to be called every
 * frame, and false means that the sound is over.
 */
#include "engine/audio/Voice.hpp"

#include <AL/al.h>

#include <deque>
#include <limits>
#include <utility>

#include "engine/audio/Mixer.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/audio/SoundBuffer.hpp"
#include "engine/audio/VorbisFile.hpp"

namespace engine {
namespace {

// Measures a playback in milliseconds of sound. A sound of 2000 ms with two repeats has 6000 to
// go, and at pitch 2 is over after 3000 ms.
class SilentVoice final : public Voice {
public:
    SilentVoice(const Sound& sound, int loops)
        : left_(loops < 0 ? std::numeric_limits<double>::infinity() : sound.duration() * (loops + 1.0)) {}

    bool advance(double elapsed, double /*gain*/, double pitch) override {
        left_ -= elapsed * pitch;
        return left_ > 0;
    }
    void pause() override {}

private:
    double left_;
};

/// Plays a queue of buffers: a loaded sound's own, once for each repeat, or pieces decoded from a stream.
class MixedVoice final : public Voice {
public:
    MixedVoice(std::shared_ptr<Mixer> mixer, const Sound& sound, int loops)
        : mixer_(std::move(mixer)),
          whole_(sound.buffer()),
          stream_(whole_ ? nullptr : VorbisFile::open(sound.path())),
          loopsLeft_(loops) {
        mixer_->select();
        mixer_->al().genSources(1, &source_);
    }
    MixedVoice(const MixedVoice&) = delete;
    MixedVoice& operator=(const MixedVoice&) = delete;
    ~MixedVoice() override {
        // The source goes before the queue, whose members are released after this body: OpenAL
        // does not delete a buffer that is still attached to a source.
        mixer_->select();
        mixer_->al().deleteSources(1, &source_);
    }

    bool advance(double /*elapsed*/, double gain, double pitch) override {
        mixer_->select();
        // Asked first: a sound that ran out after its buffers were counted would be started again.
        const bool playing = query(AL_SOURCE_STATE) == AL_PLAYING;
        dropPlayedBuffers();
        fillQueue();
        mixer_->al().setSourceFloat(source_, AL_GAIN, static_cast<ALfloat>(gain));
        mixer_->al().setSourceFloat(source_, AL_PITCH, static_cast<ALfloat>(pitch));
        // Besides starting and resuming, this recovers a stream that a long frame has starved.
        if (!queue_.empty() && !playing) mixer_->al().play(source_);
        return !queue_.empty();
    }

    void pause() override {
        mixer_->select();
        mixer_->al().pause(source_);
    }

private:
    // Together about a second and a half of music, decoded a piece a frame once it is under way.
    static constexpr std::size_t kQueueLength = 8;
    static constexpr std::size_t kPieceFrames = 8192;

    [[nodiscard]] ALint query(ALenum property) const {
        ALint value = 0;
        mixer_->al().getSourceInteger(source_, property, &value);
        return value;
    }

    void dropPlayedBuffers() {
        // Buffers are unqueued in the order they were queued, so the front of `queue_` is the one
        // that was just released.
        for (ALint played = query(AL_BUFFERS_PROCESSED); played > 0; --played) {
            ALuint name = 0;
            mixer_->al().unqueueBuffers(source_, 1, &name);
            queue_.pop_front();
        }
    }

    void fillQueue() {
        while (!exhausted_ && queue_.size() < kQueueLength) {
            auto buffer = whole_ ? whole_ : nextPiece();
            // A whole sound uses up a repeat for each further copy. With two repeats it is queued
            // three times, and the third `takeLoop` fails and ends the filling; an endless one
            // keeps the queue full.
            exhausted_ = !buffer || (whole_ && !takeLoop());
            if (!buffer) return;
            const ALuint name = buffer->name();
            mixer_->al().queueBuffers(source_, 1, &name);
            queue_.push_back(std::move(buffer));
        }
    }

    [[nodiscard]] std::shared_ptr<SoundBuffer> nextPiece() {
        if (!stream_) return nullptr;
        auto piece = SoundBuffer::decode(mixer_, *stream_, kPieceFrames);
        // At the end of the stream a repeat is spent and decoding goes on from the start. If even
        // that yields nothing, null ends the voice, so an empty stream that repeats without end
        // does not hang.
        if (piece || !takeLoop()) return piece;
        stream_->rewind();
        return SoundBuffer::decode(mixer_, *stream_, kPieceFrames);
    }

    bool takeLoop() {
        if (loopsLeft_ == 0) return false;
        // A negative count is left as it is and so never runs out.
        if (loopsLeft_ > 0) --loopsLeft_;
        return true;
    }

    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<SoundBuffer> whole_;
    std::unique_ptr<VorbisFile> stream_;
    std::deque<std::shared_ptr<SoundBuffer>> queue_;
    ALuint source_ = 0;
    int loopsLeft_;
    bool exhausted_ = false;
};

}  // namespace

std::unique_ptr<Voice> Voice::create(std::shared_ptr<Mixer> mixer, const Sound& sound, int loops) {
    if (!mixer) return std::make_unique<SilentVoice>(sound, loops);
    return std::make_unique<MixedVoice>(std::move(mixer), sound, loops);
}

}  // namespace engine
