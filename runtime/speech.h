// Spoken words for the window: the download service that fetches them from the speech
// host (runtime/speech_host.h), and the game's own speech server when the host is local.
#pragma once

#include <memory>
#include <string>

namespace quirk {

class Game;
// Gives the game its download service for the window: when the host is the local one,
// starts the game's own speech server and trusts exactly its certificate. The server
// ends with the returned handle.
std::shared_ptr<void> startSpeech(Game& game, const std::string& program);

} // namespace quirk
