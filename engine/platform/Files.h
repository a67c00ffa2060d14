#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::files {

// The per-user data directory (XDG, through SDL), ending in a separator. Created on first use.
std::string dataDirectory();
// Overrides it (--data-dir, tests). The directory is created if missing; a separator is added.
void setDataDirectory(std::string directory);

bool exists(const std::string& path);

struct ReadResult {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string error;  // what went wrong, for the log
};
ReadResult readAll(const std::string& path);

// Writes to a temporary file in the same directory, flushes it to disk and renames it over
// `path`: a crash or a full disk mid-write leaves the old file whole. False, with `error` set,
// on any failure; the temporary file is removed then.
bool writeAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);

// For tests: the next atomic write fails after `bytes` bytes, as a full disk would.
void failNextWriteAfter(size_t bytes);

}  // namespace engine::files
