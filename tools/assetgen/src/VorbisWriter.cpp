// The standard libvorbisenc loop: headers, then analysis blocks, then pages until end of stream.
#include "VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace assetgen {

namespace {

// Turns float samples into a complete OGG Vorbis stream held in a byte vector. The mono overload
// forwards to the interleaved one, which sets up the encoder, writes three header packets, then
// feeds the samples in blocks and drains the finished packets into pages after each block. Pages
// are copied out at once by appendPage, because libogg owns their memory and reuses it on later
// calls.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> VorbisWriter::encode(const SampleBuffer& buffer, float quality) {
    return encode(buffer.samples(), 1, SampleBuffer::rate, quality);
}

std::vector<uint8_t> VorbisWriter::encode(const std::vector<float>& interleaved, int channels, int rate,
                                          float quality) {
    // Must come before the frame count below, which divides by channels.
    if (channels < 1) throw std::runtime_error("an OGG stream needs at least one channel");
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality)) {
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbisenc refused the encoder settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "assetgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    ogg_page page;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    // The loop below flushes instead of using pageout, so the headers leave on pages of their own
    // and audio begins on a fresh page, as Vorbis in OGG requires.
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    // Integer division drops an incomplete last frame: 7 stereo samples give 3 frames.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    const size_t chunk = 4096;
    bool ended = false;
    for (size_t offset = 0; !ended;) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass has a count of 0 and ends the
        // stream. Empty input gets there on the first pass.
        const size_t count = std::min(chunk, frames - offset);
        if (count > 0) {
            float** planes = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c) planes[c][i] = interleaved[(offset + i) * channels + c];
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0 marks the end of the stream
        offset += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Stops the loop after the end mark even if pageout has not yet returned the last page;
        // the flush below picks up what is left.
        if (count == 0) ended = true;
    }
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    // Torn down in reverse order of setup: the block refers to the dsp state and that to info, so
    // info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace assetgen
