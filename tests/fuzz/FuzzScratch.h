#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every harness shares: a scratch folder of this process's own, in memory where the system
// has one so that millions of writes cost no disk, and the engine's log kept off the terminal.
namespace fuzz {

// Makes the folder (once) and points the data directory at it; ends with a separator.
const std::string& scratchDirectory();

// Replaces `name` in the scratch folder with exactly these bytes; its full path.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);

}  // namespace fuzz
