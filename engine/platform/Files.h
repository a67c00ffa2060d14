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
// The file's bytes, or its first `maxBytes` when it is longer: a format of known size reads no
// more than it has, however large the file.
ReadResult readAll(const std::string& path, size_t maxBytes = SIZE_MAX);

// Writes to a temporary file of its own (mkstemp) in the same directory, flushes it to disk,
// renames it over `path` and flushes the directory: a crash or a full disk mid-write leaves the
// old file whole, and two writers at once each put a whole file in place. A symbolic link at
// `path` is written through: the file it leads to is replaced, the link stays. False, with
// `error` set, on any failure (the temporary file is removed then), and for the data directory
// while another instance of the program holds it (see lockDataDirectory).
bool writeAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);

// Takes an advisory lock on the data directory for the rest of the run, so that two instances
// of the program never save over each other. When another process holds it, one warning line
// says so and this run plays without saving: false, and saving() is false. Temporary files
// that an earlier run left behind (killed mid-save) are removed once the lock is held.
bool lockDataDirectory();
// Whether writes into the data directory go ahead: true unless another instance holds it.
bool saving();

// For tests: the next atomic write fails after `bytes` bytes, as a full disk would.
void failNextWriteAfter(size_t bytes);
// For tests: writes go ahead even while another process holds the data directory's lock, so
// that two writers meet as two programs without the lock would.
void writeDespiteLock(bool despite);

}  // namespace engine::files
