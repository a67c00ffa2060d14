#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "install/InstalledTree.h"

// A player's journey through the installed game. The journey is a script of touches at window
// pixels (576 x 768, the window's default size), written step by step: each step looks in the
// trace for what the player waits for ("the main menu is shown") and puts the next touch a
// little after it. Runs are reproducible (a fixed frame time, no drawing unless a picture is
// taken), so each look runs the script so far from the start, on the data directory as the
// journey found it.
namespace journeys {

namespace fs = std::filesystem;

struct Point {
    int x, y;
};

// Where the buttons are, in window pixels of the default window.
namespace at {
constexpr Point kPlay{288, 437}, kLevels{187, 550}, kOptions{288, 550}, kScores{389, 550};
constexpr Point kTutorialPlay{288, 612};
constexpr Point kMusic{288, 255}, kSound{288, 352}, kResetTutorial{288, 450}, kOptionsBack{288, 606};
constexpr Point kPopupOk{288, 481};
constexpr Point kLevelsBack{288, 606};
// The level select's block of level 0 to 15: four rows of four.
constexpr Point levelBlock(int level) { return {171 + 78 * (level % 4), 212 + 93 * (level / 4)}; }
constexpr Point kField{288, 461};  // the playing field below the HUD's band
constexpr Point kPauseButton{541, 23};
constexpr Point kContinue{288, 319}, kPauseRetry{288, 416}, kPauseMenu{288, 514};
constexpr Point kNext{288, 506}, kVictoryRetry{194, 606}, kVictoryMenu{288, 606};
constexpr Point kTryAgain{288, 462}, kGameOverMenu{288, 566};
constexpr Point kAgree{288, 437};
constexpr Point kCardClose{518, 57};  // the interstitial card's round close button
}  // namespace at

// How long a screen takes to spring in and take touches, in frames at 60 a second.
constexpr uint64_t kSettle = 60;

struct TraceLine {
    uint64_t frame = 0;
    std::string kind, detail;
};

class Trace {
public:
    static Trace read(const fs::path& file);
    const std::vector<TraceLine>& lines() const { return lines_; }
    // The first line at frame `from` or later of that kind whose detail begins with `detail`.
    std::optional<TraceLine> first(const std::string& kind, const std::string& detail, uint64_t from = 0) const;
    // Every such line from frame `from` up to, not including, frame `to`.
    std::vector<TraceLine> all(const std::string& kind, const std::string& detail, uint64_t from = 0,
                               uint64_t to = UINT64_MAX) const;
    // The texts that label `name` was given in that span, in order.
    std::vector<std::string> label(const std::string& name, uint64_t from = 0, uint64_t to = UINT64_MAX) const;

private:
    std::vector<TraceLine> lines_;
};

// A person's winning plan of the level solver for one level, as taps at window pixels counted
// from the frame at which the level starts (its start sound).
struct Plan {
    int level = 0;
    int score = 0;  // the solver's seconds left x 100, from seconds printed to two places
    std::vector<std::pair<uint64_t, Point>> taps;
};
const Plan& planFor(int level);
// A score as the results screens show it: 2340 as "2,340", and back.
std::string grouped(int value);
int ungrouped(const std::string& shown);

class Journey {
public:
    // A journey of the installed program with `options` (its advert and consent choices), on the
    // data directory `data` as it is now; afterwards `data` holds what the journey left.
    Journey(std::string name, std::vector<std::string> options, fs::path data);
    ~Journey();

    // The frame of the first trace line of `kind` whose detail begins with `detail`, at frame
    // `from` or within `within` frames after it; a test failure (and `from`) when it does not
    // come. A touch at a frame is answered in that same frame.
    uint64_t waitFor(const std::string& kind, const std::string& detail, uint64_t from, uint64_t within = 2400);
    void tap(uint64_t frame, Point p);
    // Any other script event at that frame ("focus-lost", ...).
    void script(const std::string& event, uint64_t frame);
    // The plan's taps, shifted to a level that started at `startFrame`.
    void play(const Plan& plan, uint64_t startFrame);
    // A picture of that frame for the README, taken in the last run only and only when
    // GYRO_JOURNEY_SHOTS names the folder to keep it in, as journey-NAME.png (drawing slows every
    // frame down).
    void picture(uint64_t frame, const std::string& name);
    // A picture of that frame to check, taken in the last run (see pixels).
    void snapshot(uint64_t frame, const std::string& name);
    // Runs the whole journey to frame `end`; its trace, and the data directory as it left it.
    const Trace& finish(uint64_t end);
    const Trace& trace() const { return trace_; }
    // The picture taken as `name` in the last run, 0xAARRGGBB rows from the top; empty if none.
    std::vector<uint32_t> pixels(const std::string& name) const;

    const fs::path& data() const { return data_; }

private:
    void run(uint64_t frames, bool withPictures);

    std::string name_;
    std::vector<std::string> options_;
    fs::path data_;
    installed::Folder home_;  // where the program is started from, the script and the snapshot
    std::vector<std::string> script_;
    std::vector<std::pair<uint64_t, std::string>> pictures_;
    Trace trace_;
    uint64_t ranTo_ = 0;          // the frames of the last run
    uint64_t validBefore_ = 0;    // its trace holds for frames before this one
};

// profiles.dat as the game lays it out.
struct Profile {
    explicit Profile(const fs::path& file);
    bool tutorial() const;
    int32_t totalScore() const;
    int32_t chosenLevel() const;
    bool locked(int level) const;
    int32_t lastScore(int level) const;
    int32_t bestScore(int level) const;
    std::vector<uint8_t> bytes;
};

}  // namespace journeys
