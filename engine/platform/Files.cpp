/*
 * Finds the data directory, reads whole files and replaces files through a temporary one, so that
 * an interrupted save leaves the old contents in place. lockDataDirectory takes an flock on the
 * directory; if another process holds it, writeAtomic refuses files directly in that directory
 * unless writeDespiteLock allows them. The directory override, the lock and the injected write
 * fault are process-wide. The lock remembers the directory it was taken for, so lockDataDirectory
 * has to be called again after setDataDirectory.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/Os.h"

namespace engine::files {
namespace {

std::string& overrideDirectory() {
    static std::string dir;
    return dir;
}

// SIZE_MAX means that no fault is set.
size_t& faultAfter() {
    static size_t bytes = SIZE_MAX;
    return bytes;
}

// The data directory's lock: its descriptor while held, and whether another process holds it.
struct DirectoryLock {
    // Must stay open as long as the lock is wanted, since closing it releases the flock; -1 when
    // not held.
    int fd = -1;
    std::string directory;
    bool lockedOut = false;
    bool writeDespite = false;
};
DirectoryLock& directoryLock() {
    static DirectoryLock lock;
    return lock;
}

// Temporary files are the target's name, this infix and mkstemp's six characters.
constexpr const char* kTempInfix = ".tmp-";

std::string withSeparator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

// Reads errno, so it must run before any close or unlink that could change it.
std::string describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Where a chain of symbolic links at `path` ends (the path itself when it is none). A link that
// leads nowhere yet still names the file to create.
std::filesystem::path throughLinks(std::filesystem::path path) {
    std::error_code ec;
    // The limit of 40 hops ends a circle of links. A relative target counts from the link's own
    // folder: /a/link pointing to b/file leads to /a/b/file.
    for (int hop = 0; hop < 40 && std::filesystem::is_symlink(path, ec); ++hop) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::filesystem::path comparable(const std::filesystem::path& directory) {
    std::error_code ec;
    // Resolves links and dots as far as the path exists, so two spellings of one directory compare
    // equal.
    std::filesystem::path p = std::filesystem::weakly_canonical(directory, ec);
    if (ec) p = directory.lexically_normal();
    return p.has_filename() ? p : p.parent_path();  // "dir/" and "dir" alike
}

// Only saves are held back: a screenshot asked for elsewhere is still written.
bool inLockedOutDirectory(const std::string& path) {
    const DirectoryLock& lock = directoryLock();
    if (!lock.lockedOut || lock.writeDespite) return false;
    return comparable(std::filesystem::path(path).parent_path()) == comparable(lock.directory);
}

// The new file keeps the old one's permissions; a first file gets the usual ones.
mode_t modeFor(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The rename is only durable once the directory that holds the name is on disk too.
bool flushDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot flush a directory; the rename is as safe there as they make it.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

// Called only with the lock held, so it does not take away a file that another locking instance is
// still writing. Exactly six characters must follow the infix: "save.dat.tmp-Ab12Cd" goes,
// "save.dat.tmp-old" stays.
void removeLeftTemporaryFiles(const std::string& directory) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        const std::string name = entry.path().filename().string();
        const size_t at = name.rfind(kTempInfix);
        if (at != std::string::npos && at > 0 && name.size() == at + std::strlen(kTempInfix) + 6 &&
            entry.is_regular_file(ec))
            std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

std::string dataDirectory() {
    if (!overrideDirectory().empty()) return overrideDirectory();
    // Worked out once, so the warning below is logged at most once; an override set later still
    // wins, as it is tested first.
    static const std::string standard = [] {
        std::string why;
        const std::string directory = os::standardDataDirectory(why);
        if (!directory.empty()) return directory;
        std::error_code ec;
        const std::string here = withSeparator(std::filesystem::current_path(ec).string());
        log("WARNING: cannot make the per-user data directory (" + why + "); saves go to the working directory " +
            (ec ? std::string("./") : here));
        return std::string("./");
    }();
    return standard;
}

// An empty name returns to the standard directory. A failure to create the directory is not
// reported here but shows at the first write.
void setDataDirectory(std::string directory) {
    if (directory.empty()) {
        overrideDirectory().clear();
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    overrideDirectory() = withSeparator(std::move(directory));
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Reads at most maxBytes; a longer file is cut there and still counts as ok. With a limit of
// 100000 the first read asks for 65536 bytes and, if that is filled, the second for 34464.
ReadResult readAll(const std::string& path, size_t maxBytes) {
    ReadResult r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.error = describe("cannot open", path);
        return r;
    }
    uint8_t buffer[65536];
    while (r.bytes.size() < maxBytes) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, maxBytes - r.bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.error = describe("cannot read", path);
            // A failed read hands back no partial contents.
            r.bytes.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        r.bytes.insert(r.bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    r.ok = true;
    return r;
}

// Good for one write: writeAtomic resets it as soon as it has taken the limit.
void failNextWriteAfter(size_t bytes) { faultAfter() = bytes; }

void writeDespiteLock(bool despite) { directoryLock().writeDespite = despite; }

bool saving() { return !directoryLock().lockedOut || directoryLock().writeDespite; }

// False only when another holder has the lock. A directory that cannot be opened or locked for
// other reasons counts as free, so the program still saves.
bool lockDataDirectory() {
    DirectoryLock& lock = directoryLock();
    // An flock belongs to the open descriptor, so a second one on the same directory would be
    // refused even within this process; the old one has to go first.
    if (lock.fd >= 0) ::close(lock.fd);  // a new data directory since the last lock: tests
    lock.fd = -1;
    lock.lockedOut = false;
    lock.directory = dataDirectory();
    const int fd = ::open(lock.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // nothing there to guard; saving will say what is wrong
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock.fd = fd;
        removeLeftTemporaryFiles(lock.directory);
        return true;
    }
    // Taken before close, which may overwrite errno.
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    if (!heldElsewhere) return true;
    lock.lockedOut = true;
    log("WARNING: another instance of the program is using " + lock.directory + "; this one plays without saving");
    return false;
}

bool writeAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    if (inLockedOutDirectory(path)) {
        if (error) *error = "not saved: another instance of the program is using " + directoryLock().directory;
        return false;
    }
    // A rename onto a symbolic link would replace the link itself, so the file behind it is the
    // target.
    const std::filesystem::path target = throughLinks(path);
    const std::string targetName = target.string();
    // The temporary file lies beside the target because rename works only within one file system.
    // mkostemp writes the final name over the six X's.
    std::string temp = targetName + kTempInfix + "XXXXXX";
    // The message comes first, while errno is intact. An fd of -1 means that none is open.
    auto fail = [&](const std::string& what, int fd) {
        if (error) *error = describe(what, temp);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    const mode_t mode = modeFor(targetName);
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create", -1);
    // mkostemp creates the file with 0600, whatever the target had.
    if (::fchmod(fd, mode) != 0) return fail("cannot set the permissions of", fd);

    size_t limit = bytes.size();
    const bool injected = faultAfter() != SIZE_MAX;
    if (injected) {
        limit = std::min(limit, faultAfter());
        faultAfter() = SIZE_MAX;
    }
    size_t done = 0;
    while (done < limit) {
        // write may take fewer bytes than asked, so the loop goes on from done until the limit is
        // reached.
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write", fd);
        }
        done += static_cast<size_t>(n);
    }
    if (injected && limit < bytes.size()) {
        // Gives the injected fault the error of a full disk, after the first bytes were really
        // written.
        errno = ENOSPC;
        return fail("cannot write", fd);
    }
    // Must come before the rename; otherwise a crash could leave the target's name on a file whose
    // contents never reached the disk.
    if (::fsync(fd) != 0) return fail("cannot flush", fd);
    // After a failed close the descriptor must not be closed again, hence -1.
    if (::close(fd) != 0) return fail("cannot close", -1);
    if (::rename(temp.c_str(), targetName.c_str()) != 0) return fail("cannot rename", -1);
    const std::string directory = target.has_parent_path() ? target.parent_path().string() : ".";
    if (!flushDirectory(directory)) {
        // The new file is already in place here; false means only that the rename may not outlast
        // a power failure.
        if (error) *error = describe("cannot flush the folder", directory);
        return false;
    }
    return true;
}

}  // namespace engine::files
