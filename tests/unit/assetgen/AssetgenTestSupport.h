// Shared helpers of the asset generator's tests: reading generated JSON and OGG files.
#pragma once

#include <nlohmann/json.hpp>
#include <vorbis/vorbisfile.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen_test {

using Json = nlohmann::ordered_json;

inline Json readJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

struct OggAudio {
    int rate = 0, channels = 0;
    long long frames = 0;        // length in samples per channel, from the stream's granule positions
    std::vector<float> samples;  // channel 0, filled when decoded
};

// Opens an OGG Vorbis file; decode = false reads only its header and length.
inline OggAudio readOgg(const std::string& path, bool decode) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) throw std::runtime_error("not an OGG Vorbis file: " + path);
    OggAudio audio;
    const vorbis_info* info = ov_info(&file, -1);
    audio.rate = static_cast<int>(info->rate);
    audio.channels = info->channels;
    audio.frames = ov_pcm_total(&file, -1);
    if (decode) {
        int section = 0;
        float** pcm = nullptr;
        for (long got; (got = ov_read_float(&file, &pcm, 4096, &section)) > 0;)
            audio.samples.insert(audio.samples.end(), pcm[0], pcm[0] + got);
    }
    ov_clear(&file);
    return audio;
}

}  // namespace assetgen_test
