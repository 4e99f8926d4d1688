// The game's own speech server: answers GET "/translate_tts?...&q=WORD&..." with the word
// spoken as MPEG audio (espeak-ng for the voice, LAME for the MP3), over HTTPS on the
// loopback address, with a certificate it makes on first use. No shell, no other
// program: the voice and the encoder are libraries.
#pragma once

#include "runtime/mpeg.h"
#include "runtime/speech_voice.h"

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

class SpeechServer {
  public:
    SpeechServer();
    ~SpeechServer();
    // Binds the loopback address at `port` (0: any free port). False (with `why`) when
    // it cannot.
    bool bind(const std::string& dir, int port, std::string& why);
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
