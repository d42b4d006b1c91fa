/*
 * Synthesises a sine wave and encodes it in memory with libvorbis. Packets pass from the encoder
 * into one Ogg stream, whose pages are appended to the string that is returned.
 */
#include "support/Tone.hpp"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>

namespace support {

std::string oggTone(double milliseconds, double hertz) {
    constexpr int kRate = 22050;
    vorbis_info info;
    vorbis_dsp_state encoder;
    vorbis_block block;
    vorbis_comment comment;
    ogg_stream_state stream;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, kRate, 0.6F);
    vorbis_analysis_init(&encoder, &info);
    vorbis_block_init(&encoder, &block);
    vorbis_comment_init(&comment);
    ogg_stream_init(&stream, 1);

    std::string file;
    // Flushing forces out pages that are not yet full. It runs once after the headers, because
    // Vorbis audio must begin on a fresh page, and once at the end for what remains.
    const auto flushPages = [&] {
        for (ogg_page page; ogg_stream_flush(&stream, &page) != 0;) {
            file.append(page.header, page.header + page.header_len)
                .append(page.body, page.body + page.body_len);
        }
    };

    ogg_packet headers[3];
    vorbis_analysis_headerout(&encoder, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    flushPages();

    // The cast drops a part sample: 100 ms gives 100 * 22050 / 1000 = 2205 frames.
    const int frames = static_cast<int>(milliseconds * kRate / 1000);
    float* samples = *vorbis_analysis_buffer(&encoder, frames);
    for (int i = 0; i < frames; ++i) {
        samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hertz * i / kRate));
    }
    vorbis_analysis_wrote(&encoder, frames);
    // Zero samples mean the end of the input; without this the encoder would hold back the last of
    // the tone.
    vorbis_analysis_wrote(&encoder, 0);
    while (vorbis_analysis_blockout(&encoder, &block) == 1) {
        ogg_packet packet;
        vorbis_analysis(&block, &packet);
        ogg_stream_packetin(&stream, &packet);
    }
    flushPages();

    ogg_stream_clear(&stream);
    vorbis_comment_clear(&comment);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&encoder);
    vorbis_info_clear(&info);
    return file;
}

}  // namespace support
