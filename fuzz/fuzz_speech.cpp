// Fuzzes what arrives from the speech server and what it is asked: a downloaded body
// decoded as MPEG audio, and the word of a request checked before it is spoken.
#include "runtime/mpeg.h"
#include "runtime/speech_server.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace quirk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> body(data, data + size);
    Pcm pcm;
    std::string why;
    if (decodeMpeg(body, pcm, why) && pcm.channels <= 0)
        std::abort(); // decoded audio has channels
    const std::string word(reinterpret_cast<const char*>(data), size);
    if (speakableWord(word) && (word.empty() || word.size() > 64))
        std::abort();
    return 0;
}
