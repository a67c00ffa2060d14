/*
 * Plays the game as a separate headless process and reads back the trace, pictures and data files
 * it leaves. Each wait searches the last trace, and runs the whole script again from frame 0 when
 * that trace is too short or a touch added since may have changed it. The final run adds the quit
 * event and the pictures. Solver plans are made relative to their level's start, so a journey can
 * shift them to the frame where it starts that level.
 */
#include "journeys/JourneyKit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/render/Texture.h"

namespace journeys {
namespace {

// Shared by the harness and the journeys: a plan's taps are counted in frames, so they fit a
// journey only at the same step.
constexpr const char* kFrameTime = "0.0166667";

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The frame of a level's start in the level harness, where the solver's plans are counted from.
uint64_t harnessStartFrame(int level, const installed::Folder& folder) {
    const fs::path trace = folder / "harness-trace.txt";
    const installed::Result r = installed::shell(
        "cd " + quoted(folder.path()) + " && " + quoted(installed::program()) + " --headless --dt " + kFrameTime +
        " --frames 200 --data-dir harness-data --play-level " + std::to_string(level) + " --trace " + quoted(trace) +
        " > /dev/null 2>&1");
    EXPECT_EQ(r.status, 0);
    const std::optional<TraceLine> start = Trace::read(trace).first("sound", "03_start");
    EXPECT_TRUE(start) << "the level harness did not start level " << level;
    return start ? start->frame : 0;
}

Plan loadPlan(int level) {
    installed::Folder folder("plan-" + std::to_string(level));
    const installed::Result r = installed::shell(std::string(GYRO_LEVEL_SOLVER) + " --person " + std::to_string(level));
    EXPECT_EQ(r.status, 0) << "no plan for level " << level;
    Plan plan;
    plan.level = level;
    // Plan frames include the run-up to the level, so this has to be known first: with a start at
    // 80, a tap at 95 is kept as 15.
    const uint64_t start = harnessStartFrame(level, folder);
    for (const std::string& line : installed::lines(r.out)) {
        if (line.empty()) continue;
        if (line[0] == '#') {
            // "# Level 1: won with 7 taps and 3 deaths, 27.30 s left"
            const auto comma = line.rfind(", ");
            // atof stops at the space after the number; rounding instead of cutting makes sure
            // that 27.30 ends up as 2730, not 2729.
            if (comma != std::string::npos) plan.score = static_cast<int>(std::lround(std::atof(line.c_str() + comma + 2) * 100.0));
            continue;
        }
        std::istringstream in(line);
        uint64_t frame = 0;
        std::string verb;
        Point p{};
        in >> frame >> verb;
        if (verb != "tap") continue;
        in >> p.x >> p.y;
        EXPECT_GE(frame, start) << "a plan's tap before its level starts";
        plan.taps.emplace_back(frame - start, p);
    }
    EXPECT_FALSE(plan.taps.empty()) << "level " << level;
    return plan;
}

int32_t intAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t v = 0;
    // Copied because fields sit at offsets such as 5, where an int32_t cannot portably be read in
    // place. The bytes are taken in host order, and too short a file gives 0.
    if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

}  // namespace

std::string grouped(int value) {
    std::string digits = std::to_string(value);
    // Commas go in from the right, so the positions further left stay correct: 1234567 gets one at
    // 4, then one at 1.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

int ungrouped(const std::string& shown) {
    std::string digits;
    for (const char c : shown)
        if (c != ',') digits += c;
    return digits.empty() ? -1 : std::atoi(digits.c_str());
}

Trace Trace::read(const fs::path& file) {
    Trace t;
    for (const std::string& line : installed::lines(installed::readText(file))) {
        const auto a = line.find(' ');
        const auto b = a == std::string::npos ? std::string::npos : line.find(' ', a + 1);
        // Only the first two spaces split a line, so the detail may hold more: "120 label Title:
        // Best score" gives 120, label and "Title: Best score". A line with fewer is skipped.
        if (b == std::string::npos) continue;
        t.lines_.push_back({std::stoull(line.substr(0, a)), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return t;
}

std::optional<TraceLine> Trace::first(const std::string& kind, const std::string& detail, uint64_t from) const {
    for (const TraceLine& l : lines_)
        if (l.frame >= from && l.kind == kind && startsWith(l.detail, detail)) return l;
    return std::nullopt;
}

std::vector<TraceLine> Trace::all(const std::string& kind, const std::string& detail, uint64_t from, uint64_t to) const {
    std::vector<TraceLine> found;
    for (const TraceLine& l : lines_)
        if (l.frame >= from && l.frame < to && l.kind == kind && startsWith(l.detail, detail)) found.push_back(l);
    return found;
}

std::vector<std::string> Trace::label(const std::string& name, uint64_t from, uint64_t to) const {
    std::vector<std::string> texts;
    // The colon and space are matched along with the name and cut off with it, so asking for Score
    // does not also catch Scores.
    for (const TraceLine& l : all("label", name + ": ", from, to)) texts.push_back(l.detail.substr(name.size() + 2));
    return texts;
}

const Plan& planFor(int level) {
    // The solver and the harness run once per level and process. References handed out stay valid
    // as levels are added, since std::map does not move its nodes.
    static std::map<int, Plan> plans;
    auto it = plans.find(level);
    if (it == plans.end()) it = plans.emplace(level, loadPlan(level)).first;
    return it->second;
}

// The folder's name is built from name_, not from the moved-from parameter, so name_ must stay
// declared before home_. Each run restores data-before, so changes made to the data directory from
// outside after this point are lost.
Journey::Journey(std::string name, std::vector<std::string> options, fs::path data)
    : name_(std::move(name)), options_(std::move(options)), data_(std::move(data)), home_("journey-" + name_) {
    fs::create_directories(data_);
    fs::copy(data_, home_ / "data-before", fs::copy_options::recursive);
    // GYRO_JOURNEY_KEEP=1 keeps the journey's folder: its script, trace and log of the last run.
    if (const char* keep = std::getenv("GYRO_JOURNEY_KEEP"); keep && *keep) home_.keep();
}

Journey::~Journey() = default;

void Journey::run(uint64_t frames, bool withPictures) {
    std::ofstream script(home_ / "script.txt", std::ios::trunc);
    for (const std::string& line : script_) script << line << "\n";
    if (withPictures)
        for (const auto& [frame, name] : pictures_) script << frame << " screenshot " << (home_ / (name + ".png")).string() << "\n";
    script.close();
    // Every run starts from the data directory as the journey found it.
    fs::remove_all(data_);
    fs::copy(home_ / "data-before", data_, fs::copy_options::recursive);
    std::string command = "cd " + quoted(home_.path()) + " && LANG=C LC_ALL=C " + quoted(installed::program()) +
                          " --headless --dt " + kFrameTime + " --frames " + std::to_string(frames) + " --data-dir " +
                          quoted(data_) + " --trace trace.txt --script script.txt";
    // Left unquoted so that the shell splits an option such as "--ads off" into two arguments.
    for (const std::string& o : options_) command += " " + o;
    const installed::Result r = installed::shell(command + " > run.log 2>&1");
    EXPECT_EQ(r.status, 0) << name_ << ": " << installed::readText(home_ / "run.log");
    trace_ = Trace::read(home_ / "trace.txt");
    ranTo_ = frames;
    validBefore_ = frames;
}

uint64_t Journey::waitFor(const std::string& kind, const std::string& detail, uint64_t from, uint64_t within) {
    // A wait from 100 within 2400 runs frames 0 to 2500, so its trace holds before 2501. A tap at
    // 160 lowers that to 160: a line at 130 is still answered from the old trace, one at 160 or
    // later needs a new run.
    const uint64_t until = from + within;
    // The last run's trace still tells what happened before the first touch added since.
    if (const std::optional<TraceLine> seen = trace_.first(kind, detail, from); seen && seen->frame < validBefore_)
        return seen->frame;
    if (validBefore_ <= until || ranTo_ <= until) run(until + 1, false);
    if (const std::optional<TraceLine> seen = trace_.first(kind, detail, from); seen && seen->frame <= until)
        return seen->frame;
    ADD_FAILURE() << name_ << ": no '" << kind << " " << detail << "' within " << within << " frames from frame " << from;
    return from;
}

void Journey::tap(uint64_t frame, Point p) {
    script_.push_back(std::to_string(frame) + " tap " + std::to_string(p.x) + " " + std::to_string(p.y));
    // The touch can already change its own frame, so the trace holds only before it; min keeps the
    // earliest of several touches.
    validBefore_ = std::min(validBefore_, frame);
}

void Journey::script(const std::string& event, uint64_t frame) {
    script_.push_back(std::to_string(frame) + " " + event);
    validBefore_ = std::min(validBefore_, frame);
}

void Journey::play(const Plan& plan, uint64_t startFrame) {
    for (const auto& [offset, p] : plan.taps) tap(startFrame + offset, p);
}

void Journey::picture(uint64_t frame, const std::string& name) {
    if (const char* keep = std::getenv("GYRO_JOURNEY_SHOTS"); keep && *keep) pictures_.emplace_back(frame, name);
}

void Journey::snapshot(uint64_t frame, const std::string& name) { pictures_.emplace_back(frame, name); }

const Trace& Journey::finish(uint64_t end) {
    // The quit stays in the script, so this has to be a journey's last step.
    script_.push_back(std::to_string(end) + " quit");
    run(end + 1, !pictures_.empty());
    if (const char* keep = std::getenv("GYRO_JOURNEY_SHOTS"); keep && *keep)
        for (const auto& [frame, name] : pictures_) {
            std::error_code ec;
            fs::copy_file(home_ / (name + ".png"), fs::path(keep) / ("journey-" + name + ".png"),
                          fs::copy_options::overwrite_existing, ec);
        }
    return trace_;
}

std::vector<uint32_t> Journey::pixels(const std::string& name) const {
    const auto picture = engine::Texture::load((home_ / (name + ".png")).string());
    if (!picture) return {};
    return {picture->pixels().begin(), picture->pixels().end()};
}

Profile::Profile(const fs::path& file) : bytes(installed::readBytes(file)) {}
bool Profile::tutorial() const { return bytes.size() > 4 && bytes[4] != 0; }
int32_t Profile::totalScore() const { return intAt(bytes, 5); }
int32_t Profile::chosenLevel() const { return intAt(bytes, 9); }
// From byte 13 each level has 9 bytes: the lock, the last score and the best score. Level 1 has
// them at 22, 23 and 27. at() throws when the file is too short, whereas the scores then read as
// 0.
bool Profile::locked(int level) const { return bytes.at(13 + 9 * static_cast<size_t>(level)) != 0; }
int32_t Profile::lastScore(int level) const { return intAt(bytes, 14 + 9 * static_cast<size_t>(level)); }
int32_t Profile::bestScore(int level) const { return intAt(bytes, 18 + 9 * static_cast<size_t>(level)); }

}  // namespace journeys
