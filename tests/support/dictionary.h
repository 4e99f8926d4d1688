// Debian's American and British word lists (wamerican, wbritish; tools/setup.sh --test
// installs both), for checking that the words a child reads are spelt right.
#pragma once

#include <cctype>
#include <fstream>
#include <set>
#include <string>

namespace quirk::test {

inline const std::set<std::string>& dictionary() {
    static const std::set<std::string> words = [] {
        std::set<std::string> all;
        for (const char* path : {"/usr/share/dict/american-english", "/usr/share/dict/british-english"}) {
            std::ifstream in(path);
            for (std::string word; std::getline(in, word);)
                all.insert(word);
        }
        return all;
    }();
    return words;
}

// Whether the word is in either list, as it stands or in lower case ("Owl", "owl").
inline bool inDictionary(std::string word) {
    if (dictionary().count(word))
        return true;
    for (char& c : word)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return dictionary().count(word) > 0;
}

} // namespace quirk::test
