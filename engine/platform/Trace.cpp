#include "engine/platform/Trace.h"

#include <cstdio>

namespace engine {
namespace {
FILE* traceFile = nullptr;
uint64_t currentFrame = 0;
}  // namespace

bool Trace::open(const std::string& path) {
    close();
    traceFile = std::fopen(path.c_str(), "w");
    return traceFile != nullptr;
}

void Trace::close() {
    if (traceFile) std::fclose(traceFile);
    traceFile = nullptr;
    currentFrame = 0;
}

bool Trace::on() { return traceFile != nullptr; }

void Trace::setFrame(uint64_t frame) { currentFrame = frame; }

void Trace::write(std::string_view kind, std::string_view detail) {
    if (!traceFile) return;
    std::string line = std::to_string(currentFrame);
    line += ' ';
    line += kind;
    line += ' ';
    for (const char c : detail) {
        if (c == '\n') line += "\\n";
        else if (c != '\r') line += c;
    }
    line += '\n';
    // Whole lines, flushed at once: a run that crashes keeps what it showed up to then.
    std::fwrite(line.data(), 1, line.size(), traceFile);
    std::fflush(traceFile);
}

}  // namespace engine
