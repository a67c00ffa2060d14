// profiles.dat as the profile store reads it at start, then the arithmetic that works on what
// was read: the total score, tokens won and spent, the rate count, and the save.
#include <cstdint>
#include <limits>

#include "FuzzScratch.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "src/persistence/clProfileManager.h"

namespace {

clProfileManager& store() {
    fuzz::scratchDirectory();
    // Never destroyed: the scene would outlive the handle table at exit.
    static engine::Runtime* runtime = new engine::Runtime;
    static clProfileManager& manager = runtime->scene().create("ProfileManager").addComponent<clProfileManager>();
    return manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clProfileManager& manager = store();
    fuzz::writeScratchFile("profiles.dat", data, size);
    manager.pData = clProfileManagerDefs::clData{};
    manager.mLoadData();
    manager.mSetTotalScore();
    manager.mAddShopTokens(manager.mGetShopTokens());
    manager.mAddShopTokens(std::numeric_limits<int32_t>::min());
    manager.mDecShopTokens(manager.mGetShopTokens());
    manager.mDecShopTokens(std::numeric_limits<int32_t>::min());
    manager.mGetRate();
    for (int level = 0; level < 16; ++level) manager.mGetLevelBestScore(level);
    int current = 0, best = 0;
    manager.mGetLevelScore(current, best);
    manager.mSaveData();
    return 0;
}
