#pragma once

#include <string>

namespace synth {

// Prints, as Markdown tables, the peak and loudness of every clip under <assets>/Musics and
// <assets>/Sounds and the loudest that the game's overlaps can get. False if a clip cannot be read.
bool printReport(const std::string& assetsFolder);

}  // namespace synth
