// 16-bit PCM audio and its WAV image: what the voice speaks, what a decoded word plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quirk {

struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples; // interleaved
};

// 16-bit PCM as the bytes of a WAV file.
std::vector<unsigned char> wavBytes(const Pcm& pcm);
// Reads the bytes of a WAV file of 16-bit PCM (mono or stereo). False (with `why`) for
// anything else.
bool decodeWav(const std::vector<unsigned char>& bytes, Pcm& out, std::string& why);

} // namespace quirk
