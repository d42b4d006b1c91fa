/*
 * Decodes Ogg Vorbis to interleaved 16-bit samples through libvorbisfile, whose functions are
 * looked up by name at run time. `open` makes the function table and the decoder state, and hands
 * both to the object it returns. Each `read` carries on from the position kept in that state,
 * until `rewind` takes it back to the start.
 */
#include "engine/audio/VorbisFile.hpp"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/io/SharedLibrary.hpp"

namespace engine {

/// Each file opens the decoder for itself: once it is loaded, that only finds it.
struct VorbisFile::Library {
    Library()
        : library("libvorbisfile.so.3"),
          open(library.find<decltype(ov_fopen)>("ov_fopen")),
          info(library.find<decltype(ov_info)>("ov_info")),
          pcmTotal(library.find<decltype(ov_pcm_total)>("ov_pcm_total")),
          read(library.find<decltype(ov_read)>("ov_read")),
          rawSeek(library.find<decltype(ov_raw_seek)>("ov_raw_seek")),
          clear(library.find<decltype(ov_clear)>("ov_clear")) {}

    // Declared first, since the pointers below are looked up in it during initialisation.
    SharedLibrary library;
    decltype(ov_fopen)* open;
    decltype(ov_info)* info;
    decltype(ov_pcm_total)* pcmTotal;
    decltype(ov_read)* read;
    decltype(ov_raw_seek)* rawSeek;
    decltype(ov_clear)* clear;
};

std::unique_ptr<VorbisFile> VorbisFile::open(const std::filesystem::path& path) {
    auto vorbis = std::make_unique<const Library>();
    auto file = std::make_unique<OggVorbis_File>();
    // A failed open leaves nothing to clear, so the object whose destructor clears the state is
    // made only afterwards.
    if (vorbis->open(path.c_str(), file.get()) != 0) return nullptr;
    std::unique_ptr<VorbisFile> opened(new VorbisFile(std::move(vorbis), std::move(file)));
    if (opened->channels_ > 2 || opened->frames_ == 0) return nullptr;
    return opened;
}

// The later members are read through `vorbis_` and `file_`, so those two must stay declared first.
// An unknown length comes back negative and becomes 0, which `open` refuses.
VorbisFile::VorbisFile(std::unique_ptr<const Library> vorbis, std::unique_ptr<OggVorbis_File> file)
    : vorbis_(std::move(vorbis)),
      file_(std::move(file)),
      channels_(vorbis_->info(file_.get(), -1)->channels),
      rate_(static_cast<int>(vorbis_->info(file_.get(), -1)->rate)),
      frames_(static_cast<std::size_t>(std::max<ogg_int64_t>(0, vorbis_->pcmTotal(file_.get(), -1)))) {}

VorbisFile::~VorbisFile() {
    vorbis_->clear(file_.get());
}

std::vector<std::int16_t> VorbisFile::read(std::size_t frames) {
    constexpr int kBigEndian = std::endian::native == std::endian::big;
    constexpr int kSigned = 1;
    std::vector<std::int16_t> samples;
    std::int16_t chunk[2048];
    const std::size_t wanted = frames * static_cast<std::size_t>(channels_);
    while (samples.size() < wanted) {
        // One call may yield less than asked, hence the loop. For 1500 stereo frames, 3000
        // samples, the first call asks for 4096 bytes, at most 2048 samples.
        const std::size_t bytes = std::min(sizeof chunk, (wanted - samples.size()) * sizeof *chunk);
        const long got = vorbis_->read(file_.get(), reinterpret_cast<char*>(chunk), static_cast<int>(bytes),
                                       kBigEndian, sizeof *chunk, kSigned, nullptr);
        if (got <= 0) break;
        samples.insert(samples.end(), chunk, chunk + static_cast<std::size_t>(got) / sizeof *chunk);
    }
    return samples;
}

void VorbisFile::rewind() {
    vorbis_->rawSeek(file_.get(), 0);
}

}  // namespace engine
