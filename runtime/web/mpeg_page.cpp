// Spoken words in the browser build, which carries no MPEG codec: the voice inside the
// page answers with WAV, and that is what a spoken word's bytes may hold here. Anything
// else (MPEG audio from elsewhere, an error page) is refused, as the desktop refuses
// bytes that are not MPEG audio.
#include "runtime/mpeg.h"
#include "runtime/speech_voice.h"

namespace quirk {

bool decodeMpeg(const std::vector<unsigned char>& bytes, Pcm& out, std::string& why) {
    if (decodeWav(bytes, out, why))
        return true;
    why = "not speech this build can play (" + why + ")";
    return false;
}

std::vector<unsigned char> encodeMp3(const Pcm&) {
    return {}; // no encoder in this build
}

AudioClip mpegClip(std::string name, const std::vector<unsigned char>& bytes, std::string& why) {
    Pcm pcm;
    if (!decodeMpeg(bytes, pcm, why))
        return {};
    return AudioClip::fromBytes(std::move(name), wavBytes(pcm));
}

} // namespace quirk
