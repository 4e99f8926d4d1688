// Where the game's spoken words come from: the host of the text-to-speech endpoint, and
// the player's folders that the speech server and the word cache use.
//
// The build default is the CMake setting QUIRK_SPEECH_HOST (the game's own speech server
// on the loopback address); the environment variable QUIRK_SPEECH_HOST overrides it.
#pragma once

#include <string>

namespace quirk {

// "host" or "host:port", without scheme or path.
std::string speechHost();
// Whether the host is the loopback address (the game's own speech server).
bool speechHostIsLocal(const std::string& host);
// The folder of the speech server's certificate and key (the player's data folder).
std::string speechDir();
// The folder where spoken words are kept (the player's cache folder).
std::string speechCacheDir();

} // namespace quirk
