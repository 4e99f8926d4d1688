#include "runtime/speech_voice.h"

#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <mutex>

#ifndef __EMSCRIPTEN__
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace quirk {

// [SECTION] The voice

namespace {

std::mutex voiceLock; // espeak-ng is one voice for the whole process
std::vector<int16_t>* voiceOut = nullptr;
int voiceRate = 0;
std::string voiceData; // the folder of espeak-ng-data; empty: espeak-ng's own search

int onSpeech(short* wav, int samples, espeak_EVENT*) {
    if (wav && samples > 0 && voiceOut)
        voiceOut->insert(voiceOut->end(), wav, wav + samples);
    return 0;
}

} // namespace

namespace {

// Letters of every script, as the C library's Unicode tables class them.
bool isLetter(char32_t cp) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    return utf8 && iswalpha_l(wint_t(cp), utf8);
}

} // namespace

bool speakableWord(const std::string& text) {
    if (text.empty() || text.size() > kWordBytes)
        return false;
    size_t i = 0;
    bool letter = false;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size())
            return false;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char b = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((b >> 6) != 2)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms and surrogates are not text.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        // A word is letters, with the spaces, hyphens and apostrophes between them.
        const bool joiner = cp == ' ' || cp == '-' || cp == '\'' || cp == 0x2019;
        if (!joiner && !isLetter(cp))
            return false;
        letter = letter || !joiner;
        i += size_t(extra) + 1;
    }
    return letter;
}

namespace {

bool startVoiceLocked(std::string& why) {
    if (voiceRate == 0) {
        voiceRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0,
                                      voiceData.empty() ? nullptr : voiceData.c_str(), 0);
        if (voiceRate <= 0) {
            voiceRate = 0;
            why = "the voice cannot start";
            return false;
        }
        espeak_SetSynthCallback(onSpeech);
        if (espeak_SetVoiceByName("en-gb") != EE_OK)
            espeak_SetVoiceByName("en");
        espeak_SetParameter(espeakRATE, 140, 0);
    }
    return true;
}

} // namespace

bool startVoice(std::string& why) {
    std::lock_guard lock(voiceLock);
    return startVoiceLocked(why);
}

bool speakWord(const std::string& text, Pcm& out, std::string& why) {
    if (!speakableWord(text)) {
        why = "not a word to speak";
        return false;
    }
    std::lock_guard lock(voiceLock);
    if (!startVoiceLocked(why))
        return false;
    out = {};
    out.rate = voiceRate;
    out.channels = 1;
    voiceOut = &out.samples;
    const espeak_ERROR r =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    voiceOut = nullptr;
    if (r != EE_OK || out.samples.empty()) {
        why = "the voice said nothing";
        return false;
    }
    return true;
}

void setVoiceData(const std::string& folder) {
    std::lock_guard lock(voiceLock);
    voiceData = folder;
}

// [SECTION] The voice in a process of its own

// A sanitizer's shadow memory takes terabytes of address space before the voice runs: a
// sanitized build keeps the voice's time ceiling but cannot give it a memory one.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUIRK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUIRK_SANITIZED 1
#endif
#endif

#ifndef __EMSCRIPTEN__
namespace {

constexpr rlim_t kVoiceMemory = rlim_t(512) << 20;

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n, size -= size_t(n);
    }
    return true;
}

} // namespace

int runSpeechVoice(int argc, char** argv, int first) {
    if (argc != first + 1)
        return 2;
    // The voice runs alone in this process, with a ceiling on its time and memory: the
    // server outlives whatever it does.
    const rlimit cpu{kVoiceSeconds, kVoiceSeconds}, memory{kVoiceMemory, kVoiceMemory};
    ::setrlimit(RLIMIT_CPU, &cpu);
#if !defined(QUIRK_SANITIZED)
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    // Started ahead of its word: the voice loads first, then the word comes as one line.
    std::string word = argv[first];
    if (word == "--wait") {
        std::string why;
        if (!startVoice(why))
            return 1;
        word.clear();
        char c = 0;
        while (word.size() <= kWordBytes) {
            const ssize_t n = ::read(0, &c, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || c == '\n')
                break;
            word += c;
        }
        if (word.empty())
            return 0; // no word came: the server has no more use for this voice
    }
    Pcm pcm;
    std::string why;
    if (!speakWord(word, pcm, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    const int32_t rate = pcm.rate;
    const bool ok = writeAll(1, &rate, sizeof rate) &&
                    writeAll(1, pcm.samples.data(), pcm.samples.size() * sizeof(int16_t));
    return ok ? 0 : 1;
}
#endif

// [SECTION] Answering speech requests

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A query value decoded ("+" is a space, %XX a byte); false on a broken escape.
bool decodeQueryValue(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '+') {
            out += ' ';
        } else if (in[i] == '%') {
            if (i + 2 >= in.size())
                return false;
            const int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += char(hi * 16 + lo);
            i += 2;
        } else {
            out += in[i];
        }
    }
    return true;
}

} // namespace

bool speechRequestWord(const std::string& url, const std::string& host, std::string& word) {
    word.clear();
    std::string rest;
    for (const char* scheme : {"https://", "http://"})
        if (url.rfind(scheme, 0) == 0)
            rest = url.substr(std::strlen(scheme));
    const std::string prefix = host + "/translate_tts?";
    if (host.empty() || rest.rfind(prefix, 0) != 0)
        return false;
    std::string query = rest.substr(prefix.size());
    query = query.substr(0, query.find('#'));
    bool found = false;
    for (size_t at = 0; at <= query.size();) {
        size_t end = query.find('&', at);
        if (end == std::string::npos)
            end = query.size();
        const std::string pair = query.substr(at, end - at);
        if (pair.rfind("q=", 0) == 0) {
            if (found || !decodeQueryValue(pair.substr(2), word))
                return word.clear(), false; // one word per request
            found = true;
        }
        at = end + 1;
    }
    return true; // a request without q is still one for the voice (and answered 400)
}

LocalVoiceDownloads::LocalVoiceDownloads(std::string speechHost, std::unique_ptr<DownloadService> others)
    : host_(std::move(speechHost)), others_(std::move(others)) {}

void LocalVoiceDownloads::start(const Download& request) {
    std::string word;
    if (speechRequestWord(request->url(), host_, word))
        asked_.push_back(request);
    else if (others_)
        others_->start(request);
    else
        request->finish(0, {}, {}, "no download service");
}

void LocalVoiceDownloads::poll() {
    // Answered in the order asked; a request asked while answering waits for the next poll.
    std::vector<Download> asked;
    asked.swap(asked_);
    for (const Download& d : asked) {
        std::string word, why;
        speechRequestWord(d->url(), host_, word);
        auto text = [](const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); };
        if (!speakableWord(word)) {
            d->finish(400, text("q must be a word of 1 to 64 bytes of UTF-8 text\n"), "text/plain", {});
            continue;
        }
        Pcm pcm;
        if (!speakWord(word, pcm, why)) {
            d->finish(422, text(why + "\n"), "text/plain", {});
            continue;
        }
        d->finish(200, wavBytes(pcm), "audio/wav", {});
    }
    if (others_)
        others_->poll();
}

} // namespace quirk
