#include "runtime/window/audio.h"

#include "runtime/window/quiet_stderr.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

namespace quirk::window {

std::unique_ptr<MixerAudio> MixerAudio::open(std::string& why) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto audio = std::unique_ptr<MixerAudio>(new MixerAudio);
    audio->allocated_ = Mix_AllocateChannels(16);
    for (int c = audio->allocated_; c-- > 0;)
        audio->freeChannels_.push_back(c);
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [_, c] : owned_)
        Mix_FreeChunk(c);
    for (auto& [_, c] : files_)
        if (c)
            Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::channelOf(const void* source) {
    if (auto it = channels_.find(source); it != channels_.end())
        return it->second;
    if (freeChannels_.empty()) {
        const int more = allocated_;
        allocated_ = Mix_AllocateChannels(allocated_ * 2);
        for (int c = allocated_; c-- > more;)
            freeChannels_.push_back(c);
    }
    const int c = freeChannels_.back();
    freeChannels_.pop_back();
    channels_[source] = c;
    return c;
}

void MixerAudio::start(const void* source, Mix_Chunk* chunk, bool owned, float volume, bool loop) {
    const int channel = channelOf(source);
    Mix_HaltChannel(channel); // cuts off what this source was playing
    if (auto it = owned_.find(channel); it != owned_.end()) {
        Mix_FreeChunk(it->second);
        owned_.erase(it);
    }
    if (owned)
        owned_[channel] = chunk;
    Mix_Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudio::play(const void* source, const std::string& resourcePath, float volume, bool loop) {
    auto it = files_.find(resourcePath);
    if (it == files_.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(resourcePath.c_str());
        if (!chunk)
            problem("sound \"" + resourcePath + "\" cannot be played: " + Mix_GetError());
        it = files_.emplace(resourcePath, chunk).first;
    }
    if (it->second)
        start(source, it->second, false, volume, loop);
}

void MixerAudio::playBytes(const void* source, const std::vector<unsigned char>& bytes, float volume) {
    // Decoded whole into the chunk; the mixer does not always close a source it rejects.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!chunk) {
        problem(std::string("downloaded sound cannot be played: ") + Mix_GetError());
        return;
    }
    start(source, chunk, true, volume, false);
}

void MixerAudio::stop(const void* source) {
    auto it = channels_.find(source);
    if (it == channels_.end())
        return;
    const int channel = it->second;
    Mix_HaltChannel(channel);
    if (auto o = owned_.find(channel); o != owned_.end()) {
        Mix_FreeChunk(o->second);
        owned_.erase(o);
    }
    channels_.erase(it);
    freeChannels_.push_back(channel);
}

int MixerAudio::playing() const {
    return Mix_Playing(-1);
}

void MixerAudio::problem(const std::string& what) {
    if (std::find(problems_.begin(), problems_.end(), what) != problems_.end())
        return;
    problems_.push_back(what);
    std::fprintf(stderr, "quirk: %s\n", what.c_str());
}

} // namespace quirk::window
