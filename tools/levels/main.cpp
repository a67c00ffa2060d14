// gyrolane-levels: plays every level on the real play engine, finds the taps that win it with
// the most time left, replays them in a fresh run and prints the table.
//   gyrolane-levels            the table of all 16 levels; exit 1 if one cannot be won
//   gyrolane-levels --plan N   level N's plan as a script for gyrolane --play-level N
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "LevelSolver.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: gyrolane-levels [--plan N]   (N from 0 to 15)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const levels::SolverOptions options;
    if (argc == 3 && std::strcmp(argv[1], "--plan") == 0) {
        char* end = nullptr;
        const long level = std::strtol(argv[2], &end, 10);
        if (!end || *end != '\0' || level < 0 || level > 15) return usage();
        const levels::Plan p = levels::solve(static_cast<int>(level), options);
        std::cout << levels::planScript(p, options);
        return p.won && p.confirmed() ? 0 : 1;
    }
    if (argc != 1) return usage();
    bool allWon = true;
    std::printf("| Level | Won | Seconds left | Score | Taps | Deaths | Replayed |\n");
    std::printf("|------:|:---:|-------------:|------:|-----:|-------:|:--------:|\n");
    for (int level = 0; level < 16; ++level) {
        const levels::Plan p = levels::solve(level, options);
        const bool ok = p.won && p.confirmed();
        allWon = allWon && ok;
        std::printf("| %5d | %-3s | %12.2f | %5d | %4zu | %6d | %-8s |\n", level + 1, p.won ? "yes" : "no",
                    static_cast<double>(p.secondsLeft), p.score, p.tapFrames.size(), p.deaths,
                    p.confirmed() ? "same" : "DIFFERS");
        std::fflush(stdout);
    }
    return allWon ? 0 : 1;
}
