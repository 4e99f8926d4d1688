// MPEG audio (MP3) decoded from memory into a playable clip.
#pragma once

#include "runtime/components.h"
#include "runtime/wav.h"

#include <string>
#include <vector>

namespace quirk {

// Decodes MPEG audio bytes. False (with `why`) when they hold no MPEG audio.
bool decodeMpeg(const std::vector<unsigned char>& bytes, Pcm& out, std::string& why);

// Encodes 16-bit PCM (mono or stereo) as MPEG audio layer III. Empty on failure.
std::vector<unsigned char> encodeMp3(const Pcm& pcm);

// A clip of MPEG audio bytes, decoded and kept as a WAV image in memory. An empty clip
// (with `why`) when the bytes are not MPEG audio.
AudioClip mpegClip(std::string name, const std::vector<unsigned char>& bytes, std::string& why);

} // namespace quirk
