#include "runtime/speech_server.h"

#include "runtime/speech.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT // the library's CMake target may define it already
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <sys/prctl.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace quirk {

// [SECTION] The certificate

namespace {

bool writePem(const std::string& path, mode_t mode, const std::function<bool(FILE*)>& write) {
    const std::string part = path + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (!f)
        return false;
    ::chmod(part.c_str(), mode);
    const bool ok = write(f);
    if (std::fclose(f) != 0 || !ok)
        return false;
    std::error_code ec;
    fs::rename(part, path, ec);
    return !ec;
}

bool makeCertificate(const SpeechCertificate& files, std::string& why) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) {
        why = "cannot make a key";
        return false;
    }
    X509* cert = X509_new();
    bool ok = cert != nullptr;
    if (ok) {
        X509_set_version(cert, 2);
        unsigned char serial[16];
        RAND_bytes(serial, sizeof serial);
        serial[0] &= 0x7F;
        BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
        BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
        BN_free(bn);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 60L * 60 * 24 * 3650);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Quirk speech server"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE,pathlen:0"},
                                  std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            ok = ok && ext && X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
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

bool ensureSpeechCertificate(const std::string& dir, SpeechCertificate& out, std::string& why) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    ::chmod(dir.c_str(), 0700);
    out.cert = (fs::path(dir) / "cert.pem").string();
    out.key = (fs::path(dir) / "key.pem").string();
    out.publicKey = (fs::path(dir) / "key.pub.pem").string();
    if (fs::exists(out.cert) && fs::exists(out.key) && fs::exists(out.publicKey))
        return true;
    return makeCertificate(out, why);
}

// [SECTION] The server

struct SpeechServer::State {
    std::unique_ptr<httplib::SSLServer> server;
    int port = 0;
};

SpeechServer::SpeechServer() : s_(std::make_unique<State>()) {}
SpeechServer::~SpeechServer() {
    stop();
}

bool SpeechServer::bind(const std::string& dir, int port, std::string& why) {
    SpeechCertificate files;
    if (!ensureSpeechCertificate(dir, files, why))
        return false;
    s_->server = std::make_unique<httplib::SSLServer>(files.cert.c_str(), files.key.c_str());
    auto& svr = *s_->server;
    if (!svr.is_valid()) {
        why = "cannot load the certificate";
        return false;
    }
    svr.set_payload_max_length(1024);
    svr.set_read_timeout(5, 0);
    svr.set_write_timeout(5, 0);
    svr.Get("/translate_tts", [](const httplib::Request& req, httplib::Response& res) {
        const std::string q = req.get_param_value("q");
        if (!req.has_param("q") || !speakableWord(q)) {
            res.status = 400;
            res.set_content("q must be a word of 1 to 64 bytes of UTF-8 text\n", "text/plain");
            return;
        }
        Pcm pcm;
        std::string failure;
        if (!speakWord(q, pcm, failure)) {
            res.status = 422;
            res.set_content(failure + "\n", "text/plain");
            return;
        }
        const std::vector<unsigned char> mp3 = encodeMp3(pcm);
        if (mp3.empty()) {
            res.status = 500;
            res.set_content("cannot encode the speech\n", "text/plain");
            return;
        }
        res.set_header("Cache-Control", "max-age=31536000");
        res.set_content(std::string(mp3.begin(), mp3.end()), "audio/mpeg");
    });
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

void SpeechServer::serve() {
    if (s_->server)
        s_->server->listen_after_bind();
}

void SpeechServer::stop() {
    if (s_->server)
        s_->server->stop();
}

int runSpeechServer(int argc, char** argv, int first) {
    std::string dir = speechDir();
    std::string host = speechHost();
    int port = 0;
    if (const size_t colon = host.rfind(':'); colon != std::string::npos)
        port = std::atoi(host.c_str() + colon + 1);
    for (int i = first; i < argc; ++i) {
        const std::string a = argv[i];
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
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "quirk: speech-server: --port must be 1 to 65535\n");
        return 2;
    }
    SpeechServer server;
    std::string why;
    if (!server.bind(dir, port, why)) {
        std::fprintf(stderr, "quirk: speech-server: %s\n", why.c_str());
        return 1;
    }
    std::fprintf(stderr, "quirk: speech server on https://127.0.0.1:%d\n", server.port());
    server.serve();
    return 0;
}

} // namespace quirk
