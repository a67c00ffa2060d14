// gyrolane-maze-search: searches the maze's layout (MazeSearch.h) on the model of the maze, then
// plays the best layout found through the real play engine, level by level, with the level
// solver. Only a layout that is fair for a person there is written.
//   gyrolane-maze-search --out content/gameplay/MazeLayout.h [--seed N] [--iterations N] [--threads N]
// The search starts from the layout the game has now.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "LevelSolver.h"
#include "MazeSearch.h"
#include "content/gameplay/MazeLayout.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: gyrolane-maze-search --out FILE [--seed N] [--iterations N] [--threads N]\n");
    return 2;
}

bool number(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end && end != text && *end == '\0' && value > 0;
}

// The layout on the real engine: every level fair for a person, and the table a difficulty curve.
bool holdsOnTheEngine(const content::maze::Layout& layout) {
    const levels::RunOptions options;
    std::vector<double> number, left;
    int waiting = 0;
    bool fair = true;
    for (int level = 0; level < levels::kLevelCount; ++level) {
        const levels::LevelReport r = levels::solve(level, options, &layout);
        const bool ok = levels::fairForAPerson(r);
        std::printf("  level %2d: %s, %.2f s left, tolerance %d frames, waits %.2f s for barriers\n", level + 1,
                    ok ? "fair" : "NOT FAIR", static_cast<double>(r.person.secondsLeft), r.toleranceFrames,
                    static_cast<double>(r.barrierWait));
        fair = fair && ok;
        if (r.barrierWait >= levels::kBarrierWaitCounts) ++waiting;
        number.push_back(level + 1);
        left.push_back(r.person.secondsLeft);
    }
    const double rho = levels::rankCorrelation(number, left);
    std::printf("  rank correlation %.2f, %d levels wait out a barrier\n", rho, waiting);
    return fair && rho <= levels::kMostCorrelation && waiting >= levels::kLevelsThatWait;
}

}  // namespace

int main(int argc, char** argv) {
    levels::SearchOptions options;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        long value = 0;
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc && number(argv[i + 1], value)) {
            options.seed = static_cast<unsigned>(value);
            ++i;
        } else if (std::strcmp(argv[i], "--iterations") == 0 && i + 1 < argc && number(argv[i + 1], value)) {
            options.iterations = value;
            ++i;
        } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc && number(argv[i + 1], value)) {
            options.threads = static_cast<int>(value);
            ++i;
        } else {
            return usage();
        }
    }
    if (out.empty()) return usage();

    const std::vector<content::maze::Layout> candidates =
        levels::searchLayouts(content::maze::kLayout, options, [](const levels::LayoutScore& s) {
            std::printf("cost %9.2f: %2d fair, correlation %5.2f, %2d wait\n", s.cost, s.fairLevels, s.correlation,
                        s.waiting);
            std::fflush(stdout);
        });
    // The chains' best layouts, judged again on the engine's views: the best there is kept.
    content::maze::Layout best = content::maze::kLayout;
    levels::LayoutScore score = levels::scoreOnEngine(best);
    std::printf("the layout the game has now, on the engine: cost %.2f\n", score.cost);
    for (const content::maze::Layout& candidate : candidates) {
        const levels::LayoutScore s = levels::scoreOnEngine(candidate);
        std::printf("a chain's best, on the engine: cost %.2f, %d fair, correlation %.2f, %d wait\n", s.cost,
                    s.fairLevels, s.correlation, s.waiting);
        if (s.cost < score.cost) {
            best = candidate;
            score = s;
        }
    }
    std::printf("On the real play engine:\n");
    if (!holdsOnTheEngine(best)) {
        std::printf("The layout does not hold on the engine; nothing written.\n");
        return 1;
    }
    std::ofstream file(out);
    file << levels::layoutHeader(best, score);
    if (!file.flush()) {
        std::fprintf(stderr, "gyrolane-maze-search: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("Written to %s\n", out.c_str());
    return 0;
}
