// The game's own speech server: answers GET "/translate_tts?...&q=WORD&..." with the word
// spoken as MPEG audio (espeak-ng for the voice, LAME for the MP3), over HTTPS on the
// loopback address, with a certificate it makes on first use. No shell: each word is
// spoken by a child process of the game's own program (`quirk speech-voice WORD`), bounded
// in time and memory, so a fault of the synthesiser ends that request and not the server.
#pragma once

#include "runtime/mpeg.h"
#include "runtime/speech_voice.h"

#include <functional>
#include <memory>
#include <string>

namespace quirk {

// The certificate and key of a speech folder: made on first use (an EC P-256 key and a
// self-signed certificate for 127.0.0.1 and localhost). False (with `why`) on failure.
struct SpeechCertificate {
    std::string cert;      // PEM certificate, the one the game trusts
    std::string key;       // PEM private key (readable by the owner only)
    std::string publicKey; // PEM public key, the one the game pins
};
bool ensureSpeechCertificate(const std::string& dir, SpeechCertificate& out, std::string& why);

// Speaks words, each in a child process of its own (`quirk-voice --wait`, or the game's
// `quirk speech-voice --wait`), killed past a few seconds; its audio is bounded. The
// process for the next word is started as each word is taken, so that it has loaded its
// voice before it is needed. Safe to use from several threads.
class ContainedVoice {
  public:
    explicit ContainedVoice(std::string program);
    ~ContainedVoice();
    ContainedVoice(const ContainedVoice&) = delete;
    ContainedVoice& operator=(const ContainedVoice&) = delete;
    // False (with `why`) when the child fails or overruns.
    bool speak(const std::string& text, Pcm& out, std::string& why) const;

  private:
    struct Waiting;
    std::string program_;
    std::unique_ptr<Waiting> waiting_;
};

// The answer to one speech request: 400 for what is not a word, 422 when the voice says
// nothing, 500 when it fails, else 200 and the MP3.
struct SpeechReply {
    int status = 0;
    std::string contentType;
    std::string body;
};
using Voice = std::function<bool(const std::string& word, Pcm& out, std::string& why)>;
SpeechReply speechReply(bool hasWord, const std::string& q, const Voice& voice);

class SpeechServer {
  public:
    SpeechServer();
    ~SpeechServer();
    // Binds the loopback address at `port` (0: any free port); words are spoken by
    // `voiceProgram speech-voice WORD`. False (with `why`) when it cannot.
    bool bind(const std::string& dir, int port, const std::string& voiceProgram, std::string& why);
    int port() const;
    // Serves until stop() (another thread) is called.
    void serve();
    void stop();

  private:
    struct State;
    std::unique_ptr<State> s_;
};

// `quirk speech-server [--port N] [--dir DIR] [--with-parent]`: serves until ended.
int runSpeechServer(int argc, char** argv, int first);

} // namespace quirk
