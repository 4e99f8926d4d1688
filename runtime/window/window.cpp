// The window backend: the play loop in a resizable letterboxed window, and offscreen
// rendering for screenshots. Behaviours never see any of this.
#include "runtime/window/window.h"

#include "runtime/ads.h"
#include "runtime/scene_file.h"
#include "runtime/window/audio.h"
#include "runtime/window/clock.h"
#include "runtime/window/draw.h"
#include "runtime/window/png.h"
#include "runtime/window/pointer.h"
#include "runtime/window/quiet_stderr.h"
#include "runtime/window/still.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <time.h>

namespace quirk::window {

// [SECTION] Offscreen

Colour Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return colours::clear;
    const uint32_t p = pixels[size_t(height - 1 - y) * size_t(width) + size_t(x)];
    return {float((p >> 16) & 0xFF) / 255.0f, float((p >> 8) & 0xFF) / 255.0f, float(p & 0xFF) / 255.0f,
            float(p >> 24) / 255.0f};
}

// One painter walks the scene and records the frame once, with one cache of textures;
// the frame is cut into horizontal bands drawn from that record in parallel, each on the
// rows of the shared surface (with a software renderer of its own for what its span
// routines do not draw, whose viewport shifts the screen up).
struct Offscreen::Impl {
    struct Band {
        SDL_Surface* rows = nullptr;
        SDL_Renderer* renderer = nullptr;
        std::unique_ptr<BandDrawer> drawer;
    };
    Uint32* frame = nullptr; // the surface's pixels, owned here
    SDL_Surface* surface = nullptr;
    std::unique_ptr<Painter> painter;
    std::vector<Band> bands;
    std::string error;
    DrawStats none;

    // Workers for the bands after the first, for the object's lifetime. SDL threads, so
    // that what SDL keeps per thread is freed when they end.
    struct Worker {
        Impl* impl;
        size_t band;
        SDL_Thread* thread = nullptr;
    };
    std::vector<std::unique_ptr<Worker>> workers;
    std::mutex m;
    std::condition_variable start, done;
    uint64_t round = 0;
    size_t pending = 0;
    bool stop = false;

    std::atomic<uint64_t> cpuNs{0};

    static uint64_t threadCpuNs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return uint64_t(t.tv_sec) * 1000000000u + uint64_t(t.tv_nsec);
    }
    void drawBand(Band& b, const DrawList& list) {
        const uint64_t t0 = threadCpuNs();
        b.drawer->play(list);
        cpuNs += threadCpuNs() - t0;
    }
    static int work(void* data) {
        auto* w = static_cast<Worker*>(data);
        Impl& impl = *w->impl;
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(impl.m);
                impl.start.wait(lock, [&] { return impl.stop || impl.round != seen; });
                if (impl.stop)
                    return 0;
                seen = impl.round;
            }
            impl.drawBand(impl.bands[w->band], impl.painter->recorded());
            std::lock_guard lock(impl.m);
            if (--impl.pending == 0)
                impl.done.notify_one();
        }
    }
};

namespace {
int bandCount(int height) {
    if (const char* env = std::getenv("QUIRK_RENDER_BANDS"); env && std::atoi(env) > 0)
        return std::min(std::atoi(env), height);
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, std::min(8, std::max(1, height / 64)));
}
} // namespace

Offscreen::Offscreen(int width, int height) : impl_(std::make_unique<Impl>()) {
    headlessHints();
    // The frame's pixels start clear, as SDL's own surface would, but from calloc: a
    // frame this big comes straight from the system already zero, so nothing clears it
    // here, and its pages are first touched by the bands drawing it, side by side.
    impl_->frame = static_cast<Uint32*>(std::calloc(size_t(width) * size_t(height), sizeof(Uint32)));
    if (impl_->frame)
        impl_->surface = SDL_CreateRGBSurfaceWithFormatFrom(impl_->frame, width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
    if (!impl_->surface) {
        impl_->error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return;
    }
    const int n = bandCount(height);
    const int rows = (height + n - 1) / n;
    for (int y0 = 0; y0 < height; y0 += rows) {
        Impl::Band b;
        b.rows = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<Uint8*>(impl_->surface->pixels) + size_t(y0) * size_t(impl_->surface->pitch), width,
            std::min(rows, height - y0), 32, impl_->surface->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (b.rows)
            b.renderer = SDL_CreateSoftwareRenderer(b.rows);
        if (!b.renderer) {
            impl_->error = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
            if (b.rows)
                SDL_FreeSurface(b.rows);
            impl_->bands.clear();
            return;
        }
        const SDL_Rect shifted{0, -y0, width, height};
        SDL_RenderSetViewport(b.renderer, &shifted);
        b.drawer = std::make_unique<BandDrawer>(b.rows, b.renderer, y0, width, height);
        impl_->bands.push_back(std::move(b));
    }
    impl_->painter = std::make_unique<Painter>(nullptr, width, height);
    for (size_t i = 1; i < impl_->bands.size(); ++i) {
        auto w = std::make_unique<Impl::Worker>(Impl::Worker{impl_.get(), i});
        w->thread = SDL_CreateThread(&Impl::work, "band", w.get());
        if (!w->thread)
            break; // fewer workers: the calling thread draws the rest
        impl_->workers.push_back(std::move(w));
    }
}

Offscreen::~Offscreen() {
    {
        std::lock_guard lock(impl_->m);
        impl_->stop = true;
    }
    impl_->start.notify_all();
    for (auto& w : impl_->workers)
        SDL_WaitThread(w->thread, nullptr);
    impl_->painter.reset();
    for (auto& b : impl_->bands) {
        b.drawer.reset();
        SDL_DestroyRenderer(b.renderer);
        SDL_FreeSurface(b.rows);
    }
    if (impl_->surface)
        SDL_FreeSurface(impl_->surface);
    std::free(impl_->frame);
}

bool Offscreen::ok() const {
    return !impl_->bands.empty();
}
const std::string& Offscreen::error() const {
    return impl_->error;
}
const DrawStats& Offscreen::stats() const {
    return impl_->bands.empty() || !impl_->painter ? impl_->none : impl_->painter->stats();
}

void Offscreen::draw(Game& game) {
    auto& bands = impl_->bands;
    if (bands.empty())
        return;
    // The scene is walked once; the bands only read what the painter recorded.
    Impl& impl = *impl_;
    const uint64_t t0 = Impl::threadCpuNs();
    impl.painter->draw(game);
    impl.cpuNs += Impl::threadCpuNs() - t0;
    const DrawList& list = impl.painter->recorded();
    {
        std::lock_guard lock(impl.m);
        impl.pending = impl.workers.size();
        ++impl.round;
    }
    impl.start.notify_all();
    for (size_t i = impl.workers.size() + 1; i < bands.size(); ++i)
        impl.drawBand(bands[i], list);
    impl.drawBand(bands.front(), list);
    std::unique_lock lock(impl.m);
    impl.done.wait(lock, [&] { return impl.pending == 0; });
}

uint64_t Offscreen::cpuNanoseconds() const {
    return impl_->cpuNs.load();
}

const void* Offscreen::pixels(int& pitch) const {
    SDL_Surface* s = impl_->surface;
    pitch = s ? s->pitch : 0;
    return s ? s->pixels : nullptr;
}

Picture Offscreen::picture() const {
    Picture p;
    SDL_Surface* s = impl_->surface;
    if (!s)
        return p;
    p.width = s->w;
    p.height = s->h;
    p.pixels.resize(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&p.pixels[size_t(y) * size_t(s->w)],
                    static_cast<Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4);
    return p;
}

bool Offscreen::savePng(const std::string& path, std::string& error) const {
    if (!impl_->surface)
        return error = impl_->error, false;
    return writePng(impl_->surface, path, error);
}

int screenshot(Game& game, const std::string& pngPath) {
    Offscreen off(game.screenWidth(), game.screenHeight());
    if (!off.ok()) {
        std::fprintf(stderr, "quirk: %s\n", off.error().c_str());
        return 2;
    }
    ads::finishLoading(); // a shot shows the banner as it looks once loaded
    off.draw(game);
    std::string error;
    if (!off.savePng(pngPath, error)) {
        std::fprintf(stderr, "quirk: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

// [SECTION] The window

namespace {

struct Sdl {
    bool ok = false;
    Sdl() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1"); // the first click on the window counts
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // A window's own pixels (SDL_GetWindowSurface, where the processor draws the
        // frame) go to the display as they are: SDL would otherwise show them through a
        // texture of the OpenGL, which without a GPU is itself drawn on the processor.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        QuietStderr quiet; // the failed probes' own lines (SDL_GetError keeps the reason)
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    }
    ~Sdl() { SDL_Quit(); }
};

} // namespace

namespace {

// Without a display SDL falls back to its offscreen driver, and the game would run on
// invisibly at full speed. A driver asked for by name (SDL_VIDEODRIVER) is the player's
// choice and is kept.
bool chosenDriver() {
    const char* d = std::getenv("SDL_VIDEODRIVER");
    return d && *d;
}

bool displayNamed() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v)
            return true;
    return false;
}

void sayNoDisplay(const std::string& why) {
    std::fprintf(stderr, "quirk: no display to play on (%s); `quirk run` and `quirk shot` need none\n",
                 why.c_str());
}

} // namespace

namespace {

// An OpenGL that runs on the processor (Mesa's llvmpipe and softpipe, SwiftShader): its
// general blending costs several times what the game's own banded painter does.
bool processorGl(const SDL_RendererInfo& info) {
#ifdef __EMSCRIPTEN__
    (void)info;
    return false; // in the page the GL is the browser's WebGL, whatever runs it
#else
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext())
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr; // GL_RENDERER
    if (!name)
        return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(soft) != std::string::npos)
            return true;
    return false;
#endif
}

} // namespace

struct WindowPlay::State {
    const RunOptions& options;
    RunFiles files;
    std::unique_ptr<Sdl> sdl;
    std::unique_ptr<Game> game;
    std::shared_ptr<void> platform; // what the platform set up for the game
    std::function<void(Game&)> betweenFrames;
    std::unique_ptr<RunFrames> frames;
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    SDL_Texture* screen = nullptr;
    std::unique_ptr<Offscreen> bands;
    // Drawn on the processor without a renderer: the bands' frame, seen in the layout of
    // the window's own pixels (the same bytes), scaled into them at each present.
    SDL_Surface* frame = nullptr;
    SDL_Surface* scaled = nullptr; // the scaled frame, when the window's layout is another
    std::unique_ptr<Painter> painter;
    Letterbox box;
    PointerFeed feed;
    FixedClock clock;
    float dpi = 1; // drawable pixels per window point
    int outW = 0, outH = 0;
    // The picture is drawn only when what it shows changed (still.h), and presented
    // only then or when the window needs its pixels again (shown, resized, exposed).
    bool drawn = false, presentOwed = true;
    uint64_t drawnKey = 0;
    static constexpr SDL_Color bars{0x1B, 0x26, 0x33, 255}; // around a letterboxed screen
    bool running = true;
    int code = 0;
    double freq = 1;
    Uint64 last = 0; // the counter at the last picture

    explicit State(const RunOptions& o) : options(o), clock(o.dt > 0 ? o.dt : 1.0 / 60.0) {}
    ~State() {
        painter.reset();
        if (scaled)
            SDL_FreeSurface(scaled);
        if (frame)
            SDL_FreeSurface(frame);
        bands.reset();
        if (screen)
            SDL_DestroyTexture(screen);
        if (ren)
            SDL_DestroyRenderer(ren);
        if (win)
            SDL_DestroyWindow(win);
        if (game)
            game->setAudio(nullptr);
        frames.reset();
        game.reset();
        platform.reset();
    }

    bool openWindow();
    bool openSurface();
    void fit();
    void handle(const SDL_Event& e);
    void draw();
    SDL_Rect screenRect() const; // where the screen is shown in the window, in its pixels
    void presentOnSurface();
};

bool WindowPlay::State::openWindow() {
    // A portrait window that fits the desktop.
    box.screenW = game->screenWidth();
    box.screenH = game->screenHeight();
    int winH = box.screenH / 2;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        winH = std::min(winH, usable.h * 9 / 10);
    winH = std::max(winH, 320);
    const int winW = winH * box.screenW / box.screenH;
    win = SDL_CreateWindow("Quirk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!win) {
        std::fprintf(stderr, "quirk: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    ren = SDL_CreateRenderer(
        win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // Without a GPU (no accelerated renderer, SDL's software one asked for, or an OpenGL
    // that runs on the processor, which costs more to scale and show the finished frame
    // than the processor's own copy does) the frame is drawn by the offscreen painter in
    // parallel bands and scaled straight into the window's own pixels.
    SDL_RendererInfo info;
    const bool gpu = ren && SDL_GetRendererInfo(ren, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE) &&
                     !processorGl(info);
    if (!gpu) {
        if (ren)
            SDL_DestroyRenderer(ren);
        ren = nullptr;
        bands = std::make_unique<Offscreen>(box.screenW, box.screenH);
        if (bands->ok() && openSurface())
            return true;
        bands.reset();
        // No window pixels to draw in: SDL's software renderer draws and scales the frame.
        ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!ren) {
        std::fprintf(stderr, "quirk: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    // The frame is drawn at the logical size into a target texture, scaled into the window
    // as a whole.
    screen =
        SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.screenW, box.screenH);
    if (!screen) {
        std::fprintf(stderr, "quirk: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    painter = std::make_unique<Painter>(ren, box.screenW, box.screenH);
    return true;
}

namespace {

// Whether pixels of this layout read the same red, green and blue from the same bytes as
// the bands' 0xAARRGGBB (the alpha byte may go unread).
bool asBands(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000 && f.Gmask == 0x0000FF00 && f.Bmask == 0x000000FF &&
           (f.Amask == 0 || f.Amask == 0xFF000000);
}

} // namespace

bool WindowPlay::State::openSurface() {
    SDL_Surface* pixels = SDL_GetWindowSurface(win);
    if (!pixels)
        return false;
    int pitch = 0;
    void* rows = const_cast<void*>(bands->pixels(pitch));
    // SDL scales linearly between pixels of one layout only: the frame is read in the
    // window's when it can be (every desktop's 32-bit one), else scaled in its own and
    // converted.
    const Uint32 layout =
        asBands(*pixels->format) ? pixels->format->format : Uint32(SDL_PIXELFORMAT_ARGB8888);
    frame = SDL_CreateRGBSurfaceWithFormatFrom(rows, box.screenW, box.screenH, 32, pitch, layout);
    return frame != nullptr;
}

SDL_Rect WindowPlay::State::screenRect() const {
    // On whole pixels: a screen that starts inside a pixel leaves a row of the bars' colour
    // blended over its edge.
    const int x0 = std::max(0, int(std::round(box.x))), y0 = std::max(0, int(std::round(box.y)));
    const int x1 = std::min(outW, int(std::round(box.x + float(box.screenW) * box.scale)));
    const int y1 = std::min(outH, int(std::round(box.y + float(box.screenH) * box.scale)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void WindowPlay::State::fit() {
    int w = 0, h = 0, winPW = 0, winPH = 0;
    if (ren) {
        SDL_GetRendererOutputSize(ren, &w, &h);
    } else if (SDL_Surface* pixels = SDL_GetWindowSurface(win)) {
        w = pixels->w, h = pixels->h; // made again, of the new size, once the window resized
    } else {
        w = outW, h = outH; // none for now (nothing is shown): the last size stands
    }
    SDL_GetWindowSize(win, &winPW, &winPH);
    if (w != outW || h != outH)
        presentOwed = true;
    outW = w, outH = h;
    box.fit(outW, outH);
    dpi = winPW > 0 ? float(outW) / float(winPW) : 1.0f;
}

void WindowPlay::State::handle(const SDL_Event& e) {
    Input& in = game->input();
    switch (e.type) {
    case SDL_QUIT:
        running = false;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            running = false;
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            fit(), presentOwed = true;
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED)
            presentOwed = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        drawn = false; // the screen texture lost its pixels
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            feed.press(in, box.toScreen(float(e.button.x) * dpi, float(e.button.y) * dpi));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            feed.move(in, box.toScreen(float(e.button.x) * dpi, float(e.button.y) * dpi));
            feed.release(in);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            feed.move(in, box.toScreen(float(e.motion.x) * dpi, float(e.motion.y) * dpi));
        break;
    case SDL_FINGERDOWN:
        if (!feed.fingerDown) {
            feed.fingerDown = true;
            feed.finger = e.tfinger.fingerId;
            feed.press(in, box.toScreen(e.tfinger.x * float(outW), e.tfinger.y * float(outH)));
        }
        break;
    case SDL_FINGERMOTION:
        if (feed.fingerDown && e.tfinger.fingerId == feed.finger)
            feed.move(in, box.toScreen(e.tfinger.x * float(outW), e.tfinger.y * float(outH)));
        break;
    case SDL_FINGERUP:
        if (feed.fingerDown && e.tfinger.fingerId == feed.finger) {
            feed.fingerDown = false;
            feed.release(in);
        }
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            in.back();
        break;
    default:
        break;
    }
}

void WindowPlay::State::draw() {
    const uint64_t key = pictureKey(*game);
    if (!drawn || key != drawnKey) {
        if (bands) {
            bands->draw(*game); // into `frame`'s pixels
        } else {
            SDL_SetRenderTarget(ren, screen);
            painter->draw(*game);
            SDL_SetRenderTarget(ren, nullptr);
        }
        drawn = true, drawnKey = key, presentOwed = true;
    }
    if (!presentOwed)
        return;
    presentOwed = false;
    if (!ren)
        return presentOnSurface();
    SDL_SetRenderDrawColor(ren, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(ren);
    const SDL_Rect dst = screenRect();
    SDL_RenderCopy(ren, screen, nullptr, &dst);
    SDL_RenderPresent(ren);
}

void WindowPlay::State::presentOnSurface() {
    SDL_Surface* pixels = SDL_GetWindowSurface(win);
    if (!pixels)
        return;
    const SDL_Rect dst = screenRect();
    // The bars: what the screen leaves of the window, above and below or left and right.
    const Uint32 bar = SDL_MapRGB(pixels->format, bars.r, bars.g, bars.b);
    const SDL_Rect around[4] = {{0, 0, pixels->w, dst.y},
                                {0, dst.y + dst.h, pixels->w, pixels->h - dst.y - dst.h},
                                {0, dst.y, dst.x, dst.h},
                                {dst.x + dst.w, dst.y, pixels->w - dst.x - dst.w, dst.h}};
    for (const SDL_Rect& r : around)
        if (r.w > 0 && r.h > 0)
            SDL_FillRect(pixels, &r, bar);
    if (dst.w > 0 && dst.h > 0) {
        if (frame->format->format == pixels->format->format) {
            SDL_SoftStretchLinear(frame, nullptr, pixels, &dst);
        } else {
            if (!scaled || scaled->w != dst.w || scaled->h != dst.h) {
                if (scaled)
                    SDL_FreeSurface(scaled);
                scaled = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, frame->format->format);
                if (scaled)
                    SDL_SetSurfaceBlendMode(scaled, SDL_BLENDMODE_NONE);
            }
            if (scaled && SDL_SoftStretchLinear(frame, nullptr, scaled, nullptr) == 0) {
                SDL_Rect at = dst;
                SDL_BlitSurface(scaled, nullptr, pixels, &at);
            }
        }
    }
    SDL_UpdateWindowSurface(win);
}

WindowPlay::WindowPlay(std::unique_ptr<State> state) : s_(std::move(state)) {}

WindowPlay::~WindowPlay() {
    if (s_->files.trace())
        std::fflush(s_->files.trace());
}

std::unique_ptr<WindowPlay> WindowPlay::open(const RunOptions& o, const PlatformSetUp& setUp,
                                             std::function<void(Game&)> betweenFrames, bool displayCheck,
                                             int& exitCode) {
    exitCode = 2;
    auto s = std::make_unique<State>(o);
    if (!s->files.open(o))
        return nullptr;
    if (displayCheck && !chosenDriver() && !displayNamed()) {
        sayNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return nullptr;
    }
    s->sdl = std::make_unique<Sdl>();
    if (!s->sdl->ok) {
        std::fprintf(stderr, "quirk: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (displayCheck && !chosenDriver() && (driver == "offscreen" || driver == "dummy")) {
        const char* display = std::getenv("DISPLAY");
        sayNoDisplay(std::string("cannot reach the display \"") + (display ? display : "") + "\"");
        return nullptr;
    }

    GameOptions gopts = gameOptions(o);
    gopts.dt = float(s->clock.step());
    s->game = makeRunGame(gopts);
    Game& game = *s->game;
    // The trace is line-buffered so that a watcher sees events as they happen.
    if (s->files.trace())
        setvbuf(s->files.trace(), nullptr, _IOLBF, 0);
    s->files.attach(game);
    std::string why, error;
    if (auto audio = MixerAudio::open(why))
        game.setAudio(std::move(audio));
    else
        std::fprintf(stderr,
                     "quirk: no sound: the audio device cannot be opened (%s); the game goes on silent\n",
                     why.c_str());
    if (setUp)
        s->platform = setUp(game);
    if (!loadStartScene(game, o, error)) {
        std::fprintf(stderr, "quirk: %s\n", error.c_str());
        return nullptr;
    }
    if (!s->openWindow())
        return nullptr;
    s->betweenFrames = std::move(betweenFrames);
    s->frames = std::make_unique<RunFrames>(game, o, std::move(s->files.events()));
    s->freq = double(SDL_GetPerformanceFrequency());
    s->last = SDL_GetPerformanceCounter();
    s->feed.beginFrame(game.input());
    exitCode = 0;
    return std::unique_ptr<WindowPlay>(new WindowPlay(std::move(s)));
}

bool WindowPlay::frame() {
    State& s = *s_;
    if (!s.running)
        return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = double(now - s.last) / s.freq;
    s.last = now;
    s.fit();

    // Events since the last picture are the next game frame's input.
    SDL_Event e;
    while (s.running && SDL_PollEvent(&e))
        s.handle(e);
    if (!s.running)
        return false;

    // The game frames owed since the last picture, each of the clock's fixed step. A
    // press and what follows it in the same batch of events are spread over frames.
    const int owed = s.clock.advance(elapsed);
    for (int i = 0; i < owed; ++i) {
        if (i > 0)
            s.feed.beginFrame(s.game->input());
        if (s.betweenFrames)
            s.betweenFrames(*s.game);
        switch (s.frames->next(float(s.clock.step()))) {
        case RunFrames::Next::more:
            break;
        case RunFrames::Next::done:
            s.running = false;
            return false;
        case RunFrames::Next::failed:
            s.running = false;
            s.code = 2;
            return false;
        }
    }
    if (owed > 0) {
        s.draw();
        s.feed.beginFrame(s.game->input());
    } else if (s.presentOwed) {
        s.draw();
    }
    return true;
}

void WindowPlay::rest() {
    State& s = *s_;
    // Vsync paces a presented picture; otherwise (nothing to present, no vsync, a
    // virtual display) wait for the next game frame's time, taking events as they come.
    for (;;) {
        const double since = double(SDL_GetPerformanceCounter() - s.last) / s.freq;
        const double left = s.clock.untilNext() - since;
        const int ms = int(left * 1000.0);
        if (ms <= 0 || !s.running)
            return;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, ms))
            s.handle(e);
    }
}

int WindowPlay::exitCode() const {
    return s_->code;
}

Game& WindowPlay::game() {
    return *s_->game;
}

void WindowPlay::back() {
    s_->game->input().back();
}

int play(const RunOptions& o, const PlatformSetUp& setUp, const std::function<void(Game&)>& betweenFrames) {
    int code = 0;
    auto window = WindowPlay::open(o, setUp, betweenFrames, true, code);
    if (!window)
        return code;
    while (window->frame())
        window->rest();
    return window->exitCode();
}

} // namespace quirk::window
