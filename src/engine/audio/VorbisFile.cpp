#include "engine/audio/VorbisFile.hpp"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <utility>

namespace engine {

std::unique_ptr<VorbisFile> VorbisFile::open(const std::filesystem::path& path) {
    auto file = std::make_unique<OggVorbis_File>();
    if (ov_fopen(path.c_str(), file.get()) != 0) return nullptr;
    std::unique_ptr<VorbisFile> opened(new VorbisFile(std::move(file)));
    if (opened->channels_ > 2 || opened->frames_ == 0) return nullptr;
    return opened;
}

VorbisFile::VorbisFile(std::unique_ptr<OggVorbis_File> file)
    : file_(std::move(file)),
      channels_(ov_info(file_.get(), -1)->channels),
      rate_(static_cast<int>(ov_info(file_.get(), -1)->rate)),
      frames_(static_cast<std::size_t>(std::max<ogg_int64_t>(0, ov_pcm_total(file_.get(), -1)))) {}

VorbisFile::~VorbisFile() {
    ov_clear(file_.get());
}

std::vector<std::int16_t> VorbisFile::read(std::size_t frames) {
    constexpr int kBigEndian = std::endian::native == std::endian::big;
    constexpr int kSigned = 1;
    std::vector<std::int16_t> samples;
    std::int16_t chunk[2048];
    const std::size_t wanted = frames * static_cast<std::size_t>(channels_);
    while (samples.size() < wanted) {
        const std::size_t bytes = std::min(sizeof chunk, (wanted - samples.size()) * sizeof *chunk);
        const long got = ov_read(file_.get(), reinterpret_cast<char*>(chunk), static_cast<int>(bytes),
                                 kBigEndian, sizeof *chunk, kSigned, nullptr);
        if (got <= 0) break;
        samples.insert(samples.end(), chunk, chunk + static_cast<std::size_t>(got) / sizeof *chunk);
    }
    return samples;
}

void VorbisFile::rewind() {
    ov_raw_seek(file_.get(), 0);
}

}  // namespace engine
