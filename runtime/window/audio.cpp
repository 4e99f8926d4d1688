/*
 * Plays sounds through SDL2_mixer, called by way of a table of function pointers. play and
 * playBytes turn a file or bytes into a chunk, and start puts it on the channel that channelOf
 * keeps for the source. A chunk from a file stays in files_ until the destructor; one from bytes
 * belongs to its channel in owned_ and is freed when that channel is started again or stopped. A
 * channel is halted before its chunk is freed.
 */
#include "runtime/window/audio.h"

#include "runtime/window/quiet_stderr.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <type_traits>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace quirk::window {

// The mixer's functions the game calls. On the desktop the library (and the dozen
// libraries of codecs it brings) is loaded only when the game opens audio, so that the
// commands without sound (shots, runs, checks) start without it; the browser build
// links it.

struct MixerFunctions {
    int (*init)(int);
    void (*quit)();
    int (*openAudio)(int, Uint16, int, int);
    void (*closeAudio)();
    int (*allocateChannels)(int);
    int (*haltChannel)(int);
    void (*freeChunk)(Mix_Chunk*);
    int (*volume)(int, int);
    int (*playChannelTimed)(int, Mix_Chunk*, int, int);
    Mix_Chunk* (*loadWavRw)(SDL_RWops*, int);
    int (*playing)(int);
};

namespace {

#ifdef __EMSCRIPTEN__
const MixerFunctions* mixer(std::string&) {
    static const MixerFunctions linked{
        &Mix_Init,        &Mix_Quit,      &Mix_OpenAudio, &Mix_CloseAudio,       &Mix_AllocateChannels,
        &Mix_HaltChannel, &Mix_FreeChunk, &Mix_Volume,    &Mix_PlayChannelTimed, &Mix_LoadWAV_RW,
        &Mix_Playing};
    return &linked;
}
#else
// Loaded once, and kept for the program's life; null (with `why`) when it cannot be.
const MixerFunctions* mixer(std::string& why) {
    // Static like the table: loading is tried once, yet each later call that gets null still needs
    // the reason.
    static std::string error;
    static const MixerFunctions* loaded = []() -> const MixerFunctions* {
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* e = dlerror();
            error = std::string("SDL2_mixer cannot be loaded: ") + (e ? e : "no reason given");
            return nullptr;
        }
        static MixerFunctions m{};
        bool all = true;
        // The pointer's type comes from the member passed in. Only the first missing name is kept
        // as the error.
        auto find = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn && all) {
                all = false;
                error = std::string("SDL2_mixer has no ") + name;
            }
        };
        find(m.init, "Mix_Init");
        find(m.quit, "Mix_Quit");
        find(m.openAudio, "Mix_OpenAudio");
        find(m.closeAudio, "Mix_CloseAudio");
        find(m.allocateChannels, "Mix_AllocateChannels");
        find(m.haltChannel, "Mix_HaltChannel");
        find(m.freeChunk, "Mix_FreeChunk");
        find(m.volume, "Mix_Volume");
        find(m.playChannelTimed, "Mix_PlayChannelTimed");
        find(m.loadWavRw, "Mix_LoadWAV_RW");
        find(m.playing, "Mix_Playing");
        if (!all) {
            dlclose(lib);
            return nullptr;
        }
        return &m;
    }();
    if (!loaded)
        why = error;
    return loaded;
}
#endif

} // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string& why) {
    QuietStderr quiet;
    const MixerFunctions* mix = mixer(why);
    if (!mix)
        return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    mix->init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the table.
        why = Mix_GetError();
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto audio = std::unique_ptr<MixerAudio>(new MixerAudio);
    audio->mixer_ = mix;
    audio->allocated_ = mix->allocateChannels(16);
    // Pushed from the highest down, so that pop_back hands out channel 0 first.
    for (int c = audio->allocated_; c-- > 0;)
        audio->freeChannels_.push_back(c);
    return audio;
}

// Halting every channel (-1) comes first, as the mixer must not be reading a chunk when it is
// freed. files_ may hold nulls for files that failed to load.
MixerAudio::~MixerAudio() {
    mixer_->haltChannel(-1);
    for (auto& [_, c] : owned_)
        mixer_->freeChunk(c);
    for (auto& [_, c] : files_)
        if (c)
            mixer_->freeChunk(c);
    mixer_->closeAudio();
    mixer_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A source keeps its channel until stop, even after its sound has ended. When none is free the
// count doubles: from 16 to 32, channels 31 down to 16 are pushed and 16 is handed out next.
int MixerAudio::channelOf(const void* source) {
    if (auto it = channels_.find(source); it != channels_.end())
        return it->second;
    if (freeChannels_.empty()) {
        const int more = allocated_;
        allocated_ = mixer_->allocateChannels(allocated_ * 2);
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
    mixer_->haltChannel(channel); // cuts off what this source was playing
    // Nothing else holds the old chunk from bytes; writing over its entry below would leak it.
    if (auto it = owned_.find(channel); it != owned_.end()) {
        mixer_->freeChunk(it->second);
        owned_.erase(it);
    }
    if (owned)
        owned_[channel] = chunk;
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64 and anything above 1 gives 128.
    mixer_->volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
    mixer_->playChannelTimed(channel, chunk, loop ? -1 : 0, -1);
}

void MixerAudio::play(const void* source, const std::string& resourcePath, float volume, bool loop) {
    auto it = files_.find(resourcePath);
    if (it == files_.end()) {
        Mix_Chunk* chunk = mixer_->loadWavRw(SDL_RWFromFile(resourcePath.c_str(), "rb"), 1);
        if (!chunk)
            problem("sound \"" + resourcePath + "\" cannot be played: " + Mix_GetError());
        // A failed load is kept as null, so the file is neither read nor reported again.
        it = files_.emplace(resourcePath, chunk).first;
    }
    if (it->second)
        start(source, it->second, false, volume, loop);
}

void MixerAudio::playBytes(const void* source, const std::vector<unsigned char>& bytes, float volume) {
    // Decoded whole into the chunk; the mixer does not always close a source it rejects.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = mixer_->loadWavRw(rw, 0);
    SDL_RWclose(rw);
    if (!chunk) {
        problem(std::string("downloaded sound cannot be played: ") + Mix_GetError());
        // Leaves before start, so whatever the source was playing goes on.
        return;
    }
    start(source, chunk, true, volume, false);
}

// Gives the channel back for other sources; a source without one is ignored.
void MixerAudio::stop(const void* source) {
    auto it = channels_.find(source);
    if (it == channels_.end())
        return;
    const int channel = it->second;
    mixer_->haltChannel(channel);
    if (auto o = owned_.find(channel); o != owned_.end()) {
        mixer_->freeChunk(o->second);
        owned_.erase(o);
    }
    channels_.erase(it);
    freeChannels_.push_back(channel);
}

int MixerAudio::playing() const {
    return mixer_->playing(-1);
}

void MixerAudio::problem(const std::string& what) {
    if (std::find(problems_.begin(), problems_.end(), what) != problems_.end())
        return;
    problems_.push_back(what);
    std::fprintf(stderr, "quirk: %s\n", what.c_str());
}

} // namespace quirk::window
