#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Os.h"

namespace engine::files {
namespace {

std::string& overrideDirectory() {
    static std::string dir;
    return dir;
}

size_t& faultAfter() {
    static size_t bytes = SIZE_MAX;
    return bytes;
}

std::string withSeparator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string dataDirectory() {
    if (!overrideDirectory().empty()) return overrideDirectory();
    static const std::string standard = os::standardDataDirectory();
    return standard;
}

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

ReadResult readAll(const std::string& path) {
    ReadResult r;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.error = describe("cannot open", path);
        return r;
    }
    r.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        r.error = describe("cannot read", path);
        r.bytes.clear();
        return r;
    }
    r.ok = true;
    return r;
}

void failNextWriteAfter(size_t bytes) { faultAfter() = bytes; }

bool writeAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    const std::string temp = path + ".tmp";
    auto fail = [&](const std::string& what, int fd) {
        if (error) *error = describe(what, temp);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create", -1);

    size_t limit = bytes.size();
    const bool injected = faultAfter() != SIZE_MAX;
    if (injected) {
        limit = std::min(limit, faultAfter());
        faultAfter() = SIZE_MAX;
    }
    size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write", fd);
        }
        done += static_cast<size_t>(n);
    }
    if (injected && limit < bytes.size()) {
        errno = ENOSPC;
        return fail("cannot write", fd);
    }
    if (::fsync(fd) != 0) return fail("cannot flush", fd);
    if (::close(fd) != 0) return fail("cannot close", -1);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename", -1);
    return true;
}

}  // namespace engine::files
