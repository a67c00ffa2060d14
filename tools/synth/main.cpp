// Writes the game's music into <assets>/Musics and its sound effects into <assets>/Sounds; with
// --report, prints the levels of the clips found there.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/synth/Effects.h"
#include "tools/synth/Music.h"
#include "tools/synth/Report.h"
#include "tools/synth/Synth.h"
#include "tools/synth/WavFile.h"

namespace {

bool writeClip(const std::filesystem::path& folder, const synth::Clip& clip) {
    // The error code keeps create_directories from throwing on a filesystem error; if the folder
    // is unusable, writeWav fails and the message below names the path.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (folder / clip.fileName).string();
    if (synth::writeWav(path, clip.samples, synth::kSampleRate, clip.channels)) return true;
    std::fprintf(stderr, "gyro-synth: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--report") return synth::printReport(argv[2]) ? 0 : 1;
    // Exit status 2 marks wrong usage, while 1 means that a report or a write failed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: gyro-synth <assets folder> | gyro-synth --report <assets folder>\n");
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    bool ok = writeClip(assets / "Musics", synth::renderMusic());
    // writeClip stands left of && so that it runs even after a failure: one bad clip doesn't stop
    // the others, yet `ok` stays false.
    for (const synth::Clip& clip : synth::renderEffects()) ok = writeClip(assets / "Sounds", clip) && ok;
    return ok ? 0 : 1;
}
