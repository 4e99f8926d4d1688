// Fuzzes the speech server's answer to a request, with the real synthesiser in this
// process (under the sanitizers, so a fault of the voice on any word that passes the
// request check shows), and the real encoder.
#include "runtime/mpeg.h"
#include "runtime/speech_server.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace quirk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string q(reinterpret_cast<const char*>(data), size);
    const SpeechReply r = speechReply(true, q, speakWord);
    if (r.status == 200 && (!speakableWord(q) || r.contentType != "audio/mpeg" || r.body.empty()))
        std::abort(); // only words are spoken, as MP3
    if (r.status != 200 && r.status != 400 && r.status != 422 && r.status != 500)
        std::abort();
    return 0;
}
