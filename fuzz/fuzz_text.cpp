// Fuzzes the readers of text files from outside: word-pair lists and input scripts, and
// JSON parsing on its own.
#include "matching/word_list.h"
#include "runtime/input.h"
#include "runtime/scene_file.h"

#include <cstdint>
#include <string>

using namespace quirk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> first, second;
    readWordPairs(bytes, first, second);
    for (const std::string& w : first)
        upperFirst(w);
    std::vector<InputEvent> events;
    std::string error;
    parseInputScript(bytes, events, error);
    json j;
    parseJson(bytes, j, error);
    return 0;
}
