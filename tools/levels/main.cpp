// gyrolane-levels: plays every level on the real play engine and prints, for each, the plan that
// wins with the most time left (deaths allowed) and a person's plan (no death, each tap good
// within 0.10 s either way, taps 0.20 s apart at least), both replayed in fresh runs.
//   gyrolane-levels                     the table; exit 1 unless every level is fair for a person
//   gyrolane-levels --plan N            level N's best plan as a script for gyrolane --play-level N
//   gyrolane-levels --person N          level N's person's plan as such a script
//   gyrolane-levels --scripts DIR       both plans of every level as scripts, DIR/best-N.txt and
//                                       DIR/person-N.txt (N from 0 to 15)
//   gyrolane-levels --contact-sheet F   a picture of all sixteen levels at aspect 0.45, as PNG
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "LevelSolver.h"
#include "src/core/clGameDefs.h"

namespace {

constexpr int kLevels = clGameDefs::cNUMBER_OF_LEVELS;
int usage() {
    std::fprintf(stderr, "usage: gyrolane-levels [--plan N | --person N | --scripts DIR | --contact-sheet FILE]"
                         "   (N from 0 to 15)\n");
    return 2;
}

bool parseLevel(const char* text, int& level) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (!end || end == text || *end != '\0' || n < 0 || n >= kLevels) return false;
    level = static_cast<int>(n);
    return true;
}

std::string seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(s));
    return text;
}

std::string untouched(float s) { return s < 0.0f ? "never" : seconds(s) + " s"; }

// The shortest time between two of the plan's taps.
float closest(const levels::Plan& p, float frameTime) {
    int frames = 0;
    for (size_t i = 1; i < p.tapFrames.size(); ++i) {
        const int gap = p.tapFrames[i] - p.tapFrames[i - 1];
        if (i == 1 || gap < frames) frames = gap;
    }
    return static_cast<float>(frames) * frameTime;
}

void printRow(const levels::LevelReport& r, float frameTime) {
    const auto left = [](const levels::Plan& p) { return p.won ? seconds(p.secondsLeft) : std::string("not won"); };
    const std::string tolerance =
        r.toleranceFrames >= 0 ? "±" + seconds(static_cast<float>(r.toleranceFrames) * frameTime) : "-";
    const std::string gap = r.person.won ? seconds(closest(r.person, frameTime)) + " s" : "-";
    const std::string wait = r.barrierWait >= levels::kBarrierWaitCounts ? seconds(r.barrierWait) + " s" : "no";
    const bool replayed = r.best.confirmed() && r.person.confirmed() && r.shiftsReplayed;
    std::printf("| %5d | %17s | %4zu | %6d | %14s | %4zu | %6d | %9s | %12s | %18s | %20s | %-8s |\n", r.level + 1,
                left(r.best).c_str(), r.best.tapFrames.size(), r.best.deaths, left(r.person).c_str(),
                r.person.tapFrames.size(), r.person.deaths, tolerance.c_str(), gap.c_str(), wait.c_str(),
                untouched(r.untouchedDeath).c_str(), replayed ? "same" : "DIFFERS");
    std::fflush(stdout);
}

int table(const levels::RunOptions& options) {
    std::printf("| Level | Best plan: s left | taps | deaths | Person: s left | taps | deaths | tolerance "
                "| closest taps | waits for barriers | Untouched piece dies | Replayed |\n");
    std::printf("|------:|------------------:|-----:|-------:|---------------:|-----:|-------:|----------:"
                "|-------------:|-------------------:|:--------------------:|:--------:|\n");
    bool allFair = true;
    int waiting = 0;
    std::vector<double> number, left;
    for (int level = 0; level < kLevels; ++level) {
        const levels::LevelReport r = levels::solve(level, options);
        allFair = levels::fairForAPerson(r) && allFair;
        if (r.barrierWait >= levels::kBarrierWaitCounts) ++waiting;
        number.push_back(level + 1);
        left.push_back(r.person.secondsLeft);
        printRow(r, options.frameTime);
    }
    const double rho = levels::rankCorrelation(number, left);
    std::printf("\nRank correlation of level number and the person's seconds left: %.2f (at most %.1f)\n", rho,
                levels::kMostCorrelation);
    std::printf("Levels in which the person waits out a barrier: %d (at least %d)\n", waiting, levels::kLevelsThatWait);
    const bool curve = rho <= levels::kMostCorrelation && waiting >= levels::kLevelsThatWait;
    if (!allFair) std::printf("Not every level is won by a person's plan that holds.\n");
    return allFair && curve ? 0 : 1;
}

// Every plan as a script in `dir`; false when one cannot be written or a plan does not win.
bool writeScripts(const std::string& dir, const levels::RunOptions& options) {
    bool ok = true;
    for (int level = 0; level < kLevels; ++level) {
        const levels::LevelReport r = levels::solve(level, options, nullptr, false);
        for (const auto& [name, plan] : {std::pair{"best", &r.best}, std::pair{"person", &r.person}}) {
            const std::string path = dir + "/" + name + "-" + std::to_string(level) + ".txt";
            std::ofstream file(path);
            file << levels::planScript(level, *plan, options);
            if (!file.flush()) std::fprintf(stderr, "gyrolane-levels: cannot write %s\n", path.c_str());
            ok = ok && file && plan->won && plan->confirmed();
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const levels::RunOptions options;
    if (argc == 1) return table(options);
    if (argc != 3) return usage();
    if (std::strcmp(argv[1], "--contact-sheet") == 0) return levels::writeContactSheet(argv[2]) ? 0 : 1;
    if (std::strcmp(argv[1], "--scripts") == 0) return writeScripts(argv[2], options) ? 0 : 1;
    const bool best = std::strcmp(argv[1], "--plan") == 0;
    if (!best && std::strcmp(argv[1], "--person") != 0) return usage();
    int level = 0;
    if (!parseLevel(argv[2], level)) return usage();
    const levels::LevelReport r = levels::solve(level, options, nullptr, false);
    const levels::Plan& p = best ? r.best : r.person;
    std::cout << levels::planScript(level, p, options);
    return p.won && p.confirmed() ? 0 : 1;
}
