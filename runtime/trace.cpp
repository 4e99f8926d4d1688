/*
 * Builds each event as one JSON object stamped with the current frame, then writes it as a line,
 * keeps it in memory for lookup by name, or both.
 */
#include "runtime/trace.h"

namespace quirk {

void Trace::event(const char* name, json fields) {
    if (!on())
        return;
    json e = json::object();
    e["frame"] = frame_;
    e["event"] = name;
    for (auto& [k, v] : fields.items())
        e[k] = std::move(v);
    if (out_) {
        // Invalid UTF-8 becomes the replacement character; the default handler would throw.
        const std::string line = e.dump(-1, ' ', false, json::error_handler_t::replace);
        std::fwrite(line.data(), 1, line.size(), out_);
        std::fputc('\n', out_);
    }
    if (keep_)
        kept_.push_back(std::move(e));
}

std::vector<Trace::json> Trace::of(const std::string& name) const {
    std::vector<json> out;
    for (const auto& e : kept_)
        if (e["event"] == name)
            out.push_back(e);
    return out;
}

} // namespace quirk
