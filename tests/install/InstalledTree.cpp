/*
 * Runs shell commands, reads files and makes temporary folders for the tests. Failures of a
 * command or a read come back as values, a status of -1 or empty contents, so callers must check
 * what they get.
 */
#include "install/InstalledTree.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace installed {

Result shell(const std::string& command) {
    Result r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) r.out.append(buffer, n);
    const int raw = ::pclose(p);
    // pclose returns a wait status, not the exit code: exit 3 arrives as 768 and is unpacked to 3,
    // while death by a signal gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

Folder::Folder(const std::string& name)
    : path_(fs::temp_directory_path() / ("gyro-" + name + "-" + std::to_string(::getpid()))) {
    // Clears leftovers of an earlier process that had the same id.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

Folder::~Folder() {
    if (kept_) return;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace installed
