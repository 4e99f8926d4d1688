#include "runtime/speech.h"

#include <cstdlib>

#ifndef QUIRK_SPEECH_HOST
#define QUIRK_SPEECH_HOST "127.0.0.1:47683"
#endif

namespace quirk {

std::string speechHost() {
    if (const char* v = std::getenv("QUIRK_SPEECH_HOST"); v && *v)
        return v;
    return QUIRK_SPEECH_HOST;
}

bool speechHostIsLocal(const std::string& host) {
    std::string name = host;
    if (!name.empty() && name.front() == '[')
        name = name.substr(0, name.find(']') + 1);
    else
        name = name.substr(0, name.rfind(':'));
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

} // namespace quirk
