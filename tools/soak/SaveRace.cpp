// Two programs saving profiles.dat into one data directory at once, killed again and again:
// the measure of the save path. Each round forks two writers that both get past the data
// directory's lock (its test hook; the lock alone would keep the second from saving at all) and
// save their own 182-byte profile as fast as they can, while this process reads the file the
// whole time; then one writer, or both at once, is killed with SIGKILL mid-save. Every read and
// the file after every kill must be one writer's profile, whole.
// Usage: gyrolane-save-race [SAVES (40000)] [FOLDER (a new one under the system's temporary folder)]
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace {

constexpr size_t kProfileSize = 182;

struct Counters {
    std::atomic<long> attempted{0}, failed{0};
};

bool whole(const engine::files::ReadResult& r) {
    return r.ok && r.bytes.size() == kProfileSize &&
           std::all_of(r.bytes.begin(), r.bytes.end(), [&](uint8_t b) { return b == r.bytes[0]; });
}

pid_t startWriter(Counters& counters, const std::string& path, uint8_t fill, long limit) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    engine::files::lockDataDirectory();
    engine::files::writeDespiteLock(true);
    const std::vector<uint8_t> profile(kProfileSize, fill);
    while (counters.attempted.fetch_add(1) < limit)
        if (!engine::files::writeAtomic(path, profile)) counters.failed.fetch_add(1);
    ::_exit(0);
}

int leftTemporaryFiles(const std::string& directory) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(directory))
        n += e.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const long saves = argc > 1 ? std::atol(argv[1]) : 40000;
    std::string directory = argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / "gyro-race-XXXXXX").string();
    if (argc <= 2 && !::mkdtemp(directory.data())) return 2;
    engine::Log::setQuiet(true);
    engine::files::setDataDirectory(directory);
    const std::string path = engine::files::dataDirectory() + "profiles.dat";
    engine::files::writeAtomic(path, std::vector<uint8_t>(kProfileSize, 1));

    auto* counters = static_cast<Counters*>(
        ::mmap(nullptr, sizeof(Counters), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    new (counters) Counters();
    std::mt19937 random(12);
    long reads = 0, tornReads = 0, rounds = 0, doubleKills = 0, tornAfterKill = 0;
    int mostTemporaryFiles = 0;
    uint8_t fill = 2;
    while (counters->attempted.load() < saves) {
        const pid_t a = startWriter(*counters, path, fill++, saves), b = startWriter(*counters, path, fill++, saves);
        if (fill > 250) fill = 2;
        // Reads for 2 to 40 ms, then the kill falls wherever the writers are.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(2000 + random() % 38000);
        while (std::chrono::steady_clock::now() < until && counters->attempted.load() < saves) {
            tornReads += !whole(engine::files::readAll(path));
            ++reads;
        }
        const bool both = random() % 2 == 0;
        ::kill(a, SIGKILL);
        if (both) ::kill(b, SIGKILL);
        ::waitpid(a, nullptr, 0);
        if (!both) ::kill(b, SIGKILL);
        ::waitpid(b, nullptr, 0);
        doubleKills += both;
        tornAfterKill += !whole(engine::files::readAll(path));
        mostTemporaryFiles = std::max(mostTemporaryFiles, leftTemporaryFiles(directory));
        ++rounds;
    }
    const long attempted = std::min(counters->attempted.load(), saves);
    const int leftBefore = leftTemporaryFiles(directory);
    engine::files::lockDataDirectory();  // as the next run of the program does
    const int leftAfter = leftTemporaryFiles(directory);
    std::printf("%ld saves in %ld rounds (%ld with both writers killed at once): %ld failed; %ld reads, %ld torn; "
                "after the kills %ld files torn; temporary files left by kills: %d (at most %d at once), %d after "
                "the next lock\n",
                attempted, rounds, doubleKills, counters->failed.load(), reads, tornReads, tornAfterKill, leftBefore,
                mostTemporaryFiles, leftAfter);
    if (argc <= 2) std::filesystem::remove_all(directory);
    return counters->failed.load() == 0 && tornReads == 0 && tornAfterKill == 0 && leftAfter == 0 ? 0 : 1;
}
