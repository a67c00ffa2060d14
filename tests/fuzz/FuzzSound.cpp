// sound.dat as the sound manager reads it in its last loading step, and written back.
#include <cstdint>

#include "FuzzScratch.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "src/audio/clSoundManager.h"

namespace {

clSoundManager& manager() {
    fuzz::scratchDirectory();
    // Never destroyed: the scene would outlive the handle table at exit.
    static engine::Runtime* runtime = new engine::Runtime;
    static clSoundManager& sound = runtime->scene().create("SoundManager").addComponent<clSoundManager>();
    return sound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clSoundManager& sound = manager();
    fuzz::writeScratchFile("sound.dat", data, size);
    sound.mLoadData();
    sound.mSaveData();
    return 0;
}
