#include "engine/platform/Log.h"

int main() {
    engine::log("Gyrolane: the window comes with the presentation layer.");
    return 0;
}
