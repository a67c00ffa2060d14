/*
 * Makes one temporary folder per process on first use, points the engine's data directory at it,
 * and writes each input there under the name the harness gives.
 */
#include "FuzzScratch.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace fuzz {

const std::string& scratchDirectory() {
    static const std::string dir = [] {
        engine::Log::setQuiet(true);
        std::error_code ec;
        const std::string parent = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
        std::string pattern = parent + "/gyro-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        // Removed when the harness ends normally; a crash leaves it for a look.
        static const std::string removeAtExit = pattern;
        // std::atexit takes a plain function, so the lambda cannot capture and the path has to be
        // static. The string is built before the handler is registered, so it is destroyed only
        // after the handler has run.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        engine::files::setDataDirectory(pattern);
        return engine::files::dataDirectory();
    }();
    return dir;
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchDirectory() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzz
