/*
 * Sends each line to up to three places: the innermost live LogCapture, standard error unless
 * quiet, and the log file while one is open. Captures form a stack through previous_, so they must
 * be destroyed in the reverse order of their creation.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {
FILE* logFile = nullptr;
bool quiet = false;
LogCapture* capture = nullptr;
}  // namespace

void log(std::string_view line) {
    if (capture) capture->lines_.emplace_back(line);
    if (!quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (logFile) {
        std::fwrite(line.data(), 1, line.size(), logFile);
        std::fputc('\n', logFile);
        std::fflush(logFile);
    }
}

bool Log::openFile(const std::string& path) {
    // The earlier file is closed first, so a failed open leaves no log file at all.
    closeFile();
    if (path.empty()) return true;
    logFile = std::fopen(path.c_str(), "a");
    return logFile != nullptr;
}

void Log::closeFile() {
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
}

void Log::setQuiet(bool q) { quiet = q; }

LogCapture::LogCapture() : previous_(capture) { capture = this; }

LogCapture::~LogCapture() { capture = previous_; }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const std::string& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
