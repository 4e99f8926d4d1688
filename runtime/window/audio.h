// Audio output on SDL2_mixer: one mixer channel per audio source, so that a source
// that plays again cuts off what it was playing. On the desktop the mixer library is
// loaded when audio is first opened; without it the game is silent.
#pragma once

#include "runtime/game.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace quirk::window {

struct MixerFunctions;

class MixerAudio : public AudioOutput {
  public:
    // Opens the audio device; null (with `why`) when there is none.
    static std::unique_ptr<MixerAudio> open(std::string& why);
    ~MixerAudio() override;

    void play(const void* source, const std::string& resourcePath, float volume, bool loop) override;
    void playBytes(const void* source, const std::vector<unsigned char>& bytes, float volume) override;
    void stop(const void* source) override;

    // Channels playing now.
    int playing() const;
    // Problems met while playing (unreadable files or bytes), also printed once each.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    MixerAudio() = default;
    int channelOf(const void* source);
    void start(const void* source, Mix_Chunk* chunk, bool owned, float volume, bool loop);
    void problem(const std::string& what);

    const MixerFunctions* mixer_ = nullptr;
    std::unordered_map<const void*, int> channels_;
    std::vector<int> freeChannels_;
    int allocated_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> files_; // decoded once per file
    std::unordered_map<int, Mix_Chunk*> owned_;         // chunks from bytes, per channel
    std::vector<std::string> problems_;
};

} // namespace quirk::window
