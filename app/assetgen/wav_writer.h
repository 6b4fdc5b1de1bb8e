#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int SAMPLE_RATE = 44100;

// Writes mono float samples (-1..1, clipped) as a 16-bit PCM WAV file.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate = SAMPLE_RATE);

}  // namespace assetgen
