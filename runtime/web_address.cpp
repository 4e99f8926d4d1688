/*
 * Judges an address by its text alone, in checks made in order; the first that fails gives the
 * reason.
 */
#include "runtime/web_address.h"

#include <cctype>

namespace quirk {

bool isWebAddress(const std::string& url, std::string* why) {
    auto refuse = [why](const char* text) {
        if (why)
            *why = text;
        return false;
    };
    if (url.empty())
        return refuse("the address is empty");
    const size_t colon = url.find("://");
    std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https")
        return refuse("only http and https addresses are opened");
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return refuse("the address holds spaces or control characters");
    const size_t hostStart = colon + 3;
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == hostStart || hostStart >= url.size())
        return refuse("the address has no host");
    return true;
}

} // namespace quirk
