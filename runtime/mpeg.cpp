/*
 * Converts between MPEG audio and 16-bit samples in memory, decoding with libmpg123 and encoding
 * with LAME. decodeMpeg feeds in all the bytes at once, then drains the decoder one buffer at a
 * time into a Pcm, which mpegClip turns into WAV bytes for a clip. encodeMp3 goes the other way.
 * Decoding failures give a reason in `why`; encoding failures give only an empty result.
 */
#include "runtime/mpeg.h"

#include "runtime/limits.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <cstring>
#include <memory>

namespace quirk {

namespace {

// Frees the decoder on every return from decodeMpeg. It must not be copied, as both copies would
// delete the same handle.
struct Handle {
    mpg123_handle* h = nullptr;
    ~Handle() {
        if (h)
            mpg123_delete(h);
    }
};

} // namespace

bool decodeMpeg(const std::vector<unsigned char>& bytes, Pcm& out, std::string& why) {
    // Earlier contents never survive a call. An error midway can leave some samples here, so use
    // `out` only when the result is true.
    out = {};
    if (bytes.empty()) {
        why = "no bytes";
        return false;
    }
#if MPG123_API_VERSION < 46
    static const bool initialised = mpg123_init() == MPG123_OK;
    (void)initialised;
#endif
    int err = MPG123_OK;
    Handle d;
    d.h = mpg123_new(nullptr, &err);
    if (!d.h) {
        why = std::string("decoder: ") + mpg123_plain_strerror(err);
        return false;
    }
    // Decode only what really is MPEG audio: no resynchronising over junk.
    mpg123_param(d.h, MPG123_RESYNC_LIMIT, 0, 0);
    mpg123_param(d.h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted output formats so that only those listed next remain; the copy below
    // relies on samples being signed 16-bit.
    mpg123_format_none(d.h);
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(d.h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(d.h) != MPG123_OK) {
        why = std::string("decoder: ") + mpg123_strerror(d.h);
        return false;
    }
    std::vector<unsigned char> buffer(1 << 16);
    size_t done = 0;
    int r = mpg123_decode(d.h, bytes.data(), bytes.size(), buffer.data(), buffer.size(), &done);
    for (;;) {
        // The decoder announces a format before delivering its samples, so rate and channels are
        // known when the length limit is worked out.
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(d.h, &rate, &channels, &encoding);
            out.rate = int(rate);
            out.channels = channels;
        } else if (r == MPG123_ERR) {
            why = std::string("not MPEG audio: ") + mpg123_strerror(d.h);
            return false;
        }
        // `done` counts bytes, and samples can arrive with the final status too, so they are
        // stored before the loop may end.
        if (done > 0) {
            const size_t n = done / sizeof(int16_t);
            const size_t at = out.samples.size();
            // A few bytes of low-rate MPEG may stand for hours of sound: stop at the
            // longest a spoken word may last, before the samples pile up.
            const size_t rate = size_t(out.rate > 0 ? out.rate : 48000),
                         channels = size_t(out.channels > 0 ? out.channels : 2);
            // Counts samples over all channels: 44100 Hz stereo may reach 44100 * 2 * 30 =
            // 2646000, and exactly that many still passes.
            if (at + n > rate * channels * size_t(limits::kSpeechSeconds)) {
                why = "decodes to more than " + std::to_string(limits::kSpeechSeconds) + " seconds of audio";
                out = {};
                return false;
            }
            out.samples.resize(at + n);
            std::memcpy(out.samples.data() + at, buffer.data(), n * sizeof(int16_t));
        }
        // Nothing more will be fed, so a request for more input is the normal end.
        if (r == MPG123_NEED_MORE || r == MPG123_DONE)
            break;
        // No new input: this only fetches what the decoder still holds.
        r = mpg123_decode(d.h, nullptr, 0, buffer.data(), buffer.size(), &done);
    }
    // Input too short for a whole frame ends without a decoder error and is caught here.
    if (out.samples.empty() || out.rate <= 0 || out.channels <= 0) {
        why = "not MPEG audio: no frame decodes";
        return false;
    }
    return true;
}

std::vector<unsigned char> encodeMp3(const Pcm& pcm) {
    if (pcm.rate <= 0 || (pcm.channels != 1 && pcm.channels != 2))
        return {};
    lame_global_flags* lame = lame_init();
    if (!lame)
        return {};
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> owner(lame, lame_close);
    lame_set_in_samplerate(lame, pcm.rate);
    lame_set_num_channels(lame, pcm.channels);
    lame_set_mode(lame, pcm.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 5);
    // The settings take effect here, so this comes after all the setters and before any encoding.
    if (lame_init_params(lame) < 0)
        return {};
    // Samples per channel; a stereo list of 5 samples gives 2 frames and the odd one is dropped.
    const int frames = int(pcm.samples.size() / size_t(pcm.channels));
    // LAME's worst-case output size: 1000 frames reserve 8450 bytes.
    std::vector<unsigned char> out(size_t(1.25 * frames + 7200));
    int n = pcm.channels == 1 ? lame_encode_buffer(lame, const_cast<short*>(pcm.samples.data()), nullptr,
                                                   frames, out.data(), int(out.size()))
                              : lame_encode_buffer_interleaved(lame, const_cast<short*>(pcm.samples.data()),
                                                               frames, out.data(), int(out.size()));
    if (n < 0)
        return {};
    // LAME holds back samples until a frame is full; without the flush the end of the sound would
    // be lost.
    const int tail = lame_encode_flush(lame, out.data() + n, int(out.size()) - n);
    if (tail < 0)
        return {};
    out.resize(size_t(n + tail));
    return out;
}

AudioClip mpegClip(std::string name, const std::vector<unsigned char>& bytes, std::string& why) {
    Pcm pcm;
    if (!decodeMpeg(bytes, pcm, why))
        return {};
    return AudioClip::fromBytes(std::move(name), wavBytes(pcm));
}

} // namespace quirk
