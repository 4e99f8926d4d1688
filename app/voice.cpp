// quirk-voice WORD: the game's voice in a program of its own, which the speech server
// starts for every word it is asked to speak (see runtime/speech_voice.h).
#include "runtime/speech_voice.h"

int main(int argc, char** argv) {
    return quirk::runSpeechVoice(argc, argv, 1);
}
