/*
 * Turns float samples into MP3 bytes through the LAME library. One encoder handle is set up for a
 * single mono constant-bitrate stream, given every sample in one call, then flushed. The handle is
 * closed on each path after setup, failures included, before the bytes come back trimmed to what
 * LAME produced.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen {

std::vector<uint8_t> Mp3Encoder::encode(const std::vector<float>& samples, int sampleRate, int kbps)
{
    lame_global_flags* lame = lame_init();
    if (!lame)
        throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0); // no Xing header: nothing but frames
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("lame_init_params failed");
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::clamp(samples[i], -1.0f, 1.0f) * 32000.0f);
    // LAME's stated worst case for encoding is 1.25 × samples + 7200 bytes. The extra 16384 leaves
    // room for the flush, which writes into the tail after the n encoded bytes.
    std::vector<uint8_t> out(pcm.size() * 5 / 4 + 7200 + 16384);
    // The same buffer goes in as both left and right channel; with one channel set, LAME reads
    // only the first.
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    if (n < 0) {
        lame_close(lame);
        throw std::runtime_error("lame_encode_buffer failed");
    }
    int m = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    lame_close(lame);
    if (m < 0)
        throw std::runtime_error("lame_encode_flush failed");
    out.resize(static_cast<size_t>(n + m));
    return out;
}

} // namespace assetgen
