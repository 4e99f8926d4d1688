// The game's voice: words spoken by espeak-ng (British English, 140 words a minute),
// for the desktop's speech server and for a game that answers its own speech requests
// (the page, which has no server and no network to ask).
#pragma once

#include "runtime/download.h"
#include "runtime/mpeg.h"
#include "runtime/wav.h"

#include <memory>
#include <string>
#include <vector>

namespace quirk {

// Checks the text of a word to speak: 1 to 64 bytes of UTF-8, letters of any script with
// spaces, hyphens and apostrophes between them, at least one letter.
bool speakableWord(const std::string& text);

// The longest word to speak, in bytes of UTF-8.
constexpr size_t kWordBytes = 64;

// Loads the voice now rather than at the first word. False (with `why`) when it cannot.
bool startVoice(std::string& why);

// Speaks a word: 16-bit mono PCM. False (with `why`) when the text cannot be spoken.
bool speakWord(const std::string& text, Pcm& out, std::string& why);

// The folder of the voice's data (one holding espeak-ng-data, or that folder itself),
// for a voice that is not yet started; empty: espeak-ng's own search.
void setVoiceData(const std::string& folder);

// The processor time one word may take the voice in its own process, in seconds.
constexpr int kVoiceSeconds = 5;

// `quirk-voice WORD` (or `quirk speech-voice WORD`): speaks one word, under a ceiling on
// its time and memory, and writes its rate (int32) and 16-bit samples to standard output.
// With `--wait` for the word, it loads the voice first and then reads the word as one line
// from standard input. Run by the speech server, one process per word.
int runSpeechVoice(int argc, char** argv, int first);

// The word asked for by a speech request: an address "http(s)://HOST/translate_tts?...&q=WORD"
// on the speech host, its q decoded. False for any other address, or a malformed one.
bool speechRequestWord(const std::string& url, const std::string& host, std::string& word);

// A download service that answers the game's speech requests itself, with the voice
// above (WAV bodies), and hands every other address to `others`. A request is answered
// at the next poll, never inside start, so that it finishes in a later frame as a
// download does. The answers are those of the speech server: 400 for a request without
// a word to speak, 422 when the voice says nothing.
class LocalVoiceDownloads : public DownloadService {
  public:
    LocalVoiceDownloads(std::string speechHost, std::unique_ptr<DownloadService> others);
    void start(const Download& request) override;
    void poll() override;
    DownloadService* others() const { return others_.get(); }

  private:
    std::string host_;
    std::unique_ptr<DownloadService> others_;
    std::vector<Download> asked_; // speech requests not answered yet
};

} // namespace quirk
