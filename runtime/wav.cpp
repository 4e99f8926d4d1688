/*
 * Converts 16-bit PCM to and from a WAV file held in memory. Writing puts a 44-byte header before
 * the samples; reading walks the chunks until it has a format and then the data, or gives the
 * reason for refusing. Multi-byte values are put together and taken apart with shifts, so the
 * machine's own byte order does not matter.
 */
#include "runtime/wav.h"

#include <cstring>

namespace quirk {

namespace {

void put16(std::vector<unsigned char>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void put32(std::vector<unsigned char>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}
uint32_t get16(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t get32(const unsigned char* p) {
    return get16(p) | get16(p + 2) << 16;
}

} // namespace

std::vector<unsigned char> wavBytes(const Pcm& pcm) {
    const uint32_t data = uint32_t(pcm.samples.size() * sizeof(int16_t));
    std::vector<unsigned char> wav;
    wav.reserve(44 + data);
    for (char c : std::string("RIFF"))
        wav.push_back(uint8_t(c));
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples. Four
    // samples make 8 data bytes, so this holds 44 and the file has 52.
    put32(wav, 36 + data);
    for (char c : std::string("WAVEfmt "))
        wav.push_back(uint8_t(c));
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, uint32_t(pcm.channels));
    put32(wav, uint32_t(pcm.rate));
    // Bytes per second, then bytes per frame below: 44100 Hz stereo gives 176400 and 4.
    put32(wav, uint32_t(pcm.rate * pcm.channels * 2));
    put16(wav, uint32_t(pcm.channels * 2));
    put16(wav, 16);
    for (char c : std::string("data"))
        wav.push_back(uint8_t(c));
    put32(wav, data);
    // The samples little-endian, in place.
    size_t at = wav.size();
    wav.resize(at + data);
    for (int16_t s : pcm.samples) {
        const uint16_t u = uint16_t(s);
        wav[at++] = uint8_t(u);
        wav[at++] = uint8_t(u >> 8);
    }
    return wav;
}

bool decodeWav(const std::vector<unsigned char>& bytes, Pcm& out, std::string& why) {
    out = {};
    const unsigned char* p = bytes.data();
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return why = "not WAV audio", false;
    bool format = false;
    // Chunks one after the other: "fmt " must come before "data"; others are skipped.
    for (size_t at = 12; at + 8 <= n;) {
        const uint32_t size = get32(p + at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within n, so the subtraction cannot wrap, whereas body +
        // size could where size_t has 32 bits.
        if (size > n - body)
            return why = "not WAV audio: a chunk runs past the end", false;
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            // The fields read below reach byte 15 of the body; a longer format chunk is accepted
            // and its extra bytes are skipped.
            if (size < 16)
                return why = "not WAV audio: a short format", false;
            const uint32_t kind = get16(p + body), channels = get16(p + body + 2), rate = get32(p + body + 4),
                           bits = get16(p + body + 14);
            if (kind != 1 || bits != 16 || (channels != 1 && channels != 2) || rate == 0 || rate > 384000)
                return why = "WAV audio that is not 16-bit mono or stereo PCM", false;
            out.channels = int(channels);
            out.rate = int(rate);
            format = true;
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            if (!format)
                return why = "not WAV audio: data before its format", false;
            // An odd last byte is dropped: a size of 5 gives 2 samples.
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = int16_t(get16(p + body + 2 * i));
            if (out.samples.empty())
                return why = "WAV audio without samples", false;
            // The first data chunk ends the walk, so chunks after it are not looked at.
            return true;
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return why = "not WAV audio: no data", false;
}

} // namespace quirk
