#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The program's log: standard error and, once a file is opened, the log file in the data
// directory. Lines are written whole, as given.
void log(std::string_view line);

class Log {
public:
    // Opens (appends to) the log file; an empty path closes it.
    static bool openFile(const std::string& path);
    static void closeFile();
    // Stops lines going to standard error (tests that expect noise).
    static void setQuiet(bool quiet);
};

// Collects every line logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;  // some line contains `text`
    int count(std::string_view text) const;      // lines that contain `text`
    void clear() { lines_.clear(); }

private:
    friend void log(std::string_view line);
    std::vector<std::string> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace engine
