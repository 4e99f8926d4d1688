/*
 * Answers requests for a spoken word with MP3 audio over HTTPS on the loopback address. bind
 * prepares the certificate, starts a first voice process and registers the route; serve then
 * blocks until stop is called. A request runs on a connection thread and goes through speechReply
 * to ContainedVoice::speak, which hands the word to a separate process and reads back a sample
 * rate and 16-bit samples for encoding. Each voice process speaks one word, and a replacement is
 * started ahead of the next; the connection threads take turns at that waiting voice under a lock.
 */
#include "runtime/speech_server.h"

#include "runtime/speech_host.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT // the library's CMake target may define it already
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <deque>
#include <filesystem>
#include <locale.h>
#include <mutex>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace quirk {

// [SECTION] The certificate

namespace {

// Writes beside the target and renames at the end, so a reader of `path` never finds a
// half-written file. The mode is set while the part file is still empty, before a private key goes
// into it.
bool writePem(const std::string& path, mode_t mode, const std::function<bool(FILE*)>& write) {
    const std::string part = path + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (!f)
        return false;
    ::chmod(part.c_str(), mode);
    const bool ok = write(f);
    // The close is tested first, so the file is closed even when `write` failed, and an error in
    // flushing the last bytes counts too.
    if (std::fclose(f) != 0 || !ok)
        return false;
    std::error_code ec;
    fs::rename(part, path, ec);
    return !ec;
}

// Makes a self-signed certificate and its key. `ok` carries the first failure past the later
// steps, so control still reaches the two frees at the end.
bool makeCertificate(const SpeechCertificate& files, std::string& why) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) {
        why = "cannot make a key";
        return false;
    }
    X509* cert = X509_new();
    bool ok = cert != nullptr;
    if (ok) {
        // Versions count from zero: 2 means X.509 v3, the version that may carry the extensions
        // added below.
        X509_set_version(cert, 2);
        unsigned char serial[16];
        RAND_bytes(serial, sizeof serial);
        // With the top bit clear the DER form of the serial needs no leading zero byte and stays
        // within 16 bytes: a first byte of 0xFF becomes 0x7F.
        serial[0] &= 0x7F;
        BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
        BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
        BN_free(bn);
        // Valid from a minute ago, so a small step back of the clock does not make it "not yet
        // valid", and for 3650 days from now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 60L * 60 * 24 * 3650);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Quirk speech server"), -1, -1, 0);
        // The issuer is the certificate's own subject, as self-signing needs; the name must be
        // complete before it is copied here.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE,pathlen:0"},
                                  std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"}}) {
            // X509_add_ext stores a copy, so this one is freed on each pass; freeing null after a
            // failed parse does nothing.
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            ok = ok && ext && X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signed last, since the signature covers the fields and extensions set above.
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
    // On a first run that stops between two files, the missing ones make the next
    // ensureSpeechCertificate start over with a new key.
    ok = ok && writePem(files.key, 0600, [&](FILE* f) {
             return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
         });
    ok = ok && writePem(files.publicKey, 0644, [&](FILE* f) { return PEM_write_PUBKEY(f, key) == 1; });
    ok = ok && writePem(files.cert, 0644, [&](FILE* f) { return PEM_write_X509(f, cert) == 1; });
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok)
        why = "cannot write the certificate";
    return ok;
}

} // namespace

// The three files count as one set: they are reused when all exist, and if one is missing all
// three are made anew. The paths in `out` are filled in either way.
bool ensureSpeechCertificate(const std::string& dir, SpeechCertificate& out, std::string& why) {
    std::error_code ec;
    // An error here is not reported at once: without the folder, writing the key fails and sets
    // `why`.
    fs::create_directories(dir, ec);
    ::chmod(dir.c_str(), 0700);
    out.cert = (fs::path(dir) / "cert.pem").string();
    out.key = (fs::path(dir) / "key.pem").string();
    out.publicKey = (fs::path(dir) / "key.pub.pem").string();
    if (fs::exists(out.cert) && fs::exists(out.key) && fs::exists(out.publicKey))
        return true;
    return makeCertificate(out, why);
}

// [SECTION] The contained voice

namespace {

// The voice's own program, built beside the game: it starts in a few milliseconds, where
// the game's binary, with every library of the window and the sounds, takes tens.
constexpr const char* kVoiceProgram = "quirk-voice";

// The program to speak with: the small voice beside the given one when it is there.
std::string smallVoice(const std::string& program) {
    // Given "/opt/quirk/quirk", this picks "/opt/quirk/quirk-voice" if that can be executed, and
    // otherwise the given program, which startWaitingVoice then runs with its "speech-voice"
    // command.
    const fs::path p(program);
    if (p.filename() == kVoiceProgram)
        return program;
    const std::string beside = (p.parent_path() / kVoiceProgram).string();
    return ::access(beside.c_str(), X_OK) == 0 ? beside : program;
}

// The audio the voice may hand back for one word.
constexpr size_t kVoiceBytes = size_t(4) << 20; // 95 s of 22,050 Hz mono: no word is that long

} // namespace

namespace {

// A voice process that has started (its libraries and its voice loaded) and waits for its
// one word on its standard input.
struct WaitingVoice {
    // A voice that could not be started keeps -1 in all three fields.
    pid_t pid = -1;
    int word = -1;  // its standard input: our end of a socket pair
    int audio = -1; // its standard output: the read end of a pipe

    // Copies of this struct share the same process and descriptors, so just one of them may be
    // ended. The fields are reset afterwards, which makes a second call on the same object
    // harmless.
    void end() {
        if (word >= 0)
            ::close(word);
        if (audio >= 0)
            ::close(audio);
        // The test matters: kill with pid -1 would signal every process this user may signal. The
        // wait afterwards reaps the child, so no zombie is left.
        if (pid > 0) {
            ::kill(pid, SIGKILL); // gone already, unless it overran
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        *this = {};
    }
};

// Starts a voice and returns our ends of its input and output. Failure is told only by a negative
// pid, with the descriptors opened so far closed again.
WaitingVoice startWaitingVoice(const std::string& program) {
    WaitingVoice v;
    int words[2], audio[2];
    // A socket pair and not a pipe, because send with MSG_NOSIGNAL works on sockets only: writing
    // to a voice that has died gives an error instead of SIGPIPE. Close-on-exec keeps our ends out
    // of other voices started meanwhile; one holding the word end would delay the end of input.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, words) != 0)
        return v;
    if (::pipe2(audio, O_CLOEXEC) != 0) {
        ::close(words[0]), ::close(words[1]);
        return v;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made on 0 and 1 do not carry the close-on-exec flag, so they are what the voice
    // keeps.
    posix_spawn_file_actions_adddup2(&actions, words[1], 0);
    posix_spawn_file_actions_adddup2(&actions, audio[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The small voice program takes its option alone; the game's own binary, its command first.
    std::string p = program, cmd = "speech-voice", wait = "--wait";
    char* voiceArgv[] = {p.data(), wait.data(), nullptr};
    char* gameArgv[] = {p.data(), cmd.data(), wait.data(), nullptr};
    char** argv = fs::path(program).filename() == kVoiceProgram ? voiceArgv : gameArgv;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    // The child has its own copies now. Our copy of the audio write end must be closed, or the
    // read in speak would never reach end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(words[1]), ::close(audio[1]);
    if (spawned != 0) {
        ::close(words[0]), ::close(audio[0]);
        return v;
    }
    v.pid = pid, v.word = words[0], v.audio = audio[0];
    return v;
}

} // namespace

struct ContainedVoice::Waiting {
    std::mutex lock;
    WaitingVoice next; // started ahead of the next word
};

// The first voice loads before a word is asked for. A failed start goes unreported here, as speak
// tries once more.
ContainedVoice::ContainedVoice(std::string program) : program_(std::move(program)), waiting_(new Waiting) {
    waiting_->next = startWaitingVoice(program_);
}

// Ends the voice that never got its word. The lock is not taken, so no speak may still be running.
ContainedVoice::~ContainedVoice() {
    waiting_->next.end();
}

// Speaks one word with one process and may be called from several threads: the lock covers only
// the exchange of the waiting voice, and the rest works on the local copy. `out` is written only
// on success.
bool ContainedVoice::speak(const std::string& text, Pcm& out, std::string& why) const {
    // Checked first, so a refused text does not use up the waiting voice.
    if (!speakableWord(text)) {
        why = "not a word to speak";
        return false;
    }
    // This word takes the voice that is waiting, and the next one starts at once, so it
    // has loaded by the time the next word comes.
    WaitingVoice v;
    {
        std::lock_guard hold(waiting_->lock);
        v = waiting_->next;
        waiting_->next = startWaitingVoice(program_);
    }
    const std::string line = text + "\n";
    if (v.pid < 0 || ::send(v.word, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size())) {
        v.end(); // it did not start, or it has gone: one started for this word alone
        v = startWaitingVoice(program_);
        if (v.pid < 0 || ::send(v.word, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size())) {
            v.end();
            why = "the voice cannot start";
            return false;
        }
    }
    ::shutdown(v.word, SHUT_WR);
    std::string bytes;
    bool tooMuch = false;
    // A fixed end time, with poll given only what is left of it, so a voice that trickles out
    // bytes cannot stretch the limit.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kVoiceSeconds + 1);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd pf{v.audio, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the time left decides.
        if (::poll(&pf, 1, int(left.count())) <= 0)
            continue;
        char buf[1 << 15];
        const ssize_t n = ::read(v.audio, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the normal end: the voice has closed its output.
        if (n <= 0)
            break;
        bytes.append(buf, size_t(n));
        if (bytes.size() > kVoiceBytes + sizeof(int32_t)) {
            tooMuch = true;
            break;
        }
    }
    ::close(v.audio), ::close(v.word);
    v.audio = v.word = -1;
    ::kill(v.pid, SIGKILL); // gone already, unless it overran
    int status = 0;
    while (::waitpid(v.pid, &status, 0) < 0 && errno == EINTR) {
    }
    v.pid = -1;
    // A voice killed at the deadline did not exit by itself, so its cut-off audio is refused.
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    int32_t rate = 0;
    if (!tooMuch && clean && bytes.size() > sizeof rate)
        std::memcpy(&rate, bytes.data(), sizeof rate);
    // The rate stays 0 when a check above failed, and that stops this test before the subtraction,
    // which would wrap around for fewer than 4 bytes. An odd remainder cannot be 16-bit samples.
    if (rate <= 0 || rate > 192000 || (bytes.size() - sizeof rate) % 2 != 0) {
        why = tooMuch ? "the voice said too much" : clean ? "the voice said nothing" : "the voice failed";
        return false;
    }
    out = {};
    out.rate = rate;
    out.channels = 1;
    // 44,104 bytes are 4 of rate and 44,100 of sound: 22,050 samples, one second at 22,050 Hz.
    out.samples.resize((bytes.size() - sizeof rate) / 2);
    std::memcpy(out.samples.data(), bytes.data() + sizeof rate, out.samples.size() * 2);
    return true;
}

// [SECTION] The server

SpeechReply speechReply(bool hasWord, const std::string& q, const Voice& voice) {
    auto plain = [](int status, std::string text) {
        return SpeechReply{status, "text/plain", std::move(text)};
    };
    if (!hasWord || !speakableWord(q))
        return plain(400, "q must be a word: 1 to 64 bytes of letters, spaces, hyphens and apostrophes\n");
    Pcm pcm;
    std::string failure;
    // The status hangs on the exact wording speak puts in `why`: change that text in both places,
    // or a silent word turns from 422 into 500.
    if (!voice(q, pcm, failure))
        return plain(failure == "the voice said nothing" ? 422 : 500, failure + "\n");
    const std::vector<unsigned char> mp3 = encodeMp3(pcm);
    if (mp3.empty())
        return plain(500, "cannot encode the speech\n");
    return {200, "audio/mpeg", std::string(mp3.begin(), mp3.end())};
}

namespace {

// One thread per connection, up to kConnections at once; more wait their turn. Every
// connection is bounded in time (the read and write timeouts, a short keep-alive), so an
// idle or slow client holds one thread for a few seconds and a good request beside them
// is served at once.
constexpr size_t kConnections = 256;

// Threads are made on demand and kept until shutdown. m_ guards the queue, the idle count and the
// stop flag; once the flag is set enqueue adds no thread, so shutdown can walk threads_ without
// the lock.
class ConnectionThreads : public httplib::TaskQueue {
  public:
    void enqueue(std::function<void()> fn) override {
        std::unique_lock lock(m_);
        if (stopping_)
            return;
        waiting_.push_back(std::move(fn));
        // A woken thread counts as idle until it has the lock, and its task still counts as
        // waiting. With one idle thread, a first task gives 1 > 1, so it is woken; a second right
        // behind gives 2 > 1 and gets a new thread. At the limit the task stays queued until a
        // thread finishes its work.
        if (waiting_.size() > idle_ && threads_.size() < kConnections)
            threads_.emplace_back([this] { work(); });
        else
            cv_.notify_one();
    }
    void shutdown() override {
        {
            // Set under the lock, so a worker between its test and its sleep cannot miss the
            // wake-up. The joins come after the lock is released, because workers need it to
            // finish.
            std::lock_guard lock(m_);
            stopping_ = true;
        }
        cv_.notify_all();
        for (auto& t : threads_)
            t.join();
        threads_.clear();
    }

  private:
    void work() {
        std::unique_lock lock(m_);
        for (;;) {
            ++idle_;
            cv_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
            --idle_;
            // Empty after the wait means stopping. Tasks queued before the stop are still run
            // first.
            if (waiting_.empty())
                return;
            auto fn = std::move(waiting_.front());
            waiting_.pop_front();
            // Released while the task runs, or connections would be served one at a time.
            lock.unlock();
            fn();
            lock.lock();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> waiting_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

} // namespace

// The route holds a plain pointer to `voice`, so serve must have returned before this is
// destroyed.
struct SpeechServer::State {
    std::unique_ptr<httplib::SSLServer> server;
    int port = 0;
    std::unique_ptr<ContainedVoice> voice;
};

SpeechServer::SpeechServer() : s_(std::make_unique<State>()) {}
SpeechServer::~SpeechServer() {
    stop();
}

bool SpeechServer::bind(const std::string& dir, int port, const std::string& voiceProgram, std::string& why) {
    SpeechCertificate files;
    if (!ensureSpeechCertificate(dir, files, why))
        return false;
    s_->server = std::make_unique<httplib::SSLServer>(files.cert.c_str(), files.key.c_str());
    auto& svr = *s_->server;
    if (!svr.is_valid()) {
        why = "cannot load the certificate";
        return false;
    }
    s_->voice = std::make_unique<ContainedVoice>(smallVoice(voiceProgram));
    svr.set_payload_max_length(1024);
    svr.set_tcp_nodelay(true); // an answer is one small write: it leaves at once
    svr.set_read_timeout(2, 0);
    svr.set_write_timeout(2, 0);
    svr.set_keep_alive_timeout(1);
    // After eight requests the connection is closed and its thread is free for another.
    svr.set_keep_alive_max_count(8);
    svr.new_task_queue = [] { return new ConnectionThreads; };
    svr.Get("/translate_tts", [voice = s_->voice.get()](const httplib::Request& req, httplib::Response& res) {
        const SpeechReply r = speechReply(req.has_param("q"), req.get_param_value("q"),
                                          [&](const std::string& w, Pcm& pcm, std::string& failure) {
                                              return voice->speak(w, pcm, failure);
                                          });
        // Only a spoken word gets the lifetime of 365 days; an error reply goes without it.
        if (r.status == 200)
            res.set_header("Cache-Control", "max-age=31536000");
        res.status = r.status;
        res.set_content(r.body, r.contentType);
    });
    // Port 0 lets the system choose a free one. Both ways leave -1 on failure, so one test covers
    // them.
    if (port == 0) {
        s_->port = svr.bind_to_any_port("127.0.0.1");
    } else {
        s_->port = svr.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (s_->port <= 0) {
        why = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return false;
    }
    return true;
}

int SpeechServer::port() const {
    return s_->port;
}

// Blocks the calling thread until the server stops, so stop has to come from another one. Without
// a server from bind it returns at once.
void SpeechServer::serve() {
    if (s_->server)
        s_->server->listen_after_bind();
}

void SpeechServer::stop() {
    if (s_->server)
        s_->server->stop();
}

// Runs the server as a command: 2 for bad options, 1 when it cannot start, 0 once serving has
// ended. The folder and port come from the environment or build defaults first, and options
// override them.
int runSpeechServer(int argc, char** argv, int first) {
    std::string dir = speechDir();
    std::string host = speechHost();
    int port = 0;
    if (const size_t colon = host.rfind(':'); colon != std::string::npos)
        port = std::atoi(host.c_str() + colon + 1);
    for (int i = first; i < argc; ++i) {
        const std::string a = argv[i];
        // An option missing its value, such as a last "--port", falls through to the
        // unknown-option message.
        if (a == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (a == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (a == "--with-parent") {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM); // ends with the game that started it
        } else {
            std::fprintf(stderr, "quirk: speech-server: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // A host without a port, or text atoi cannot read, leaves 0 and is refused here, so bind's
    // free choice of port is not reachable from this command.
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "quirk: speech-server: --port must be 1 to 65535\n");
        return 2;
    }
    std::error_code ec;
    // The link gives the running binary's full path, so the voice is looked for beside it whatever
    // the working folder.
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec) {
        std::fprintf(stderr, "quirk: speech-server: cannot find its own program for the voice\n");
        return 1;
    }
    SpeechServer server;
    std::string why;
    if (!server.bind(dir, port, self, why)) {
        std::fprintf(stderr, "quirk: speech-server: %s\n", why.c_str());
        return 1;
    }
    std::fprintf(stderr, "quirk: speech server on https://127.0.0.1:%d\n", server.port());
    server.serve();
    return 0;
}

} // namespace quirk
