// The trace: one JSON object per line for each thing that happened, in order.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quirk {

class Trace {
  public:
    using json = nlohmann::ordered_json;
    // Writes to `out` (not owned; null for none). With `keep`, events are also kept
    // in memory (tests read them).
    void open(std::FILE* out, bool keep) {
        out_ = out;
        keep_ = keep;
    }
    bool on() const { return out_ || keep_; }
    // True once a line could not be written (a full disk, a file-size limit).
    bool failed() const { return out_ && std::ferror(out_); }
    // Adds {"frame": F, "event": name, ...fields}.
    void event(const char* name, json fields = json::object());
    void setFrame(uint64_t f) { frame_ = f; }
    const std::vector<json>& events() const { return kept_; }
    void clearKept() { kept_.clear(); }
    // Events of one kind, for tests.
    std::vector<json> of(const std::string& name) const;

  private:
    std::FILE* out_ = nullptr;
    bool keep_ = false;
    uint64_t frame_ = 0;
    std::vector<json> kept_;
};

} // namespace quirk
