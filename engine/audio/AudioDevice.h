#pragma once

#include <memory>
#include <string>

#include "engine/audio/Mixer.h"

namespace engine {

// The one sound device of the process, opened by the first audio stage that wants sound and
// closed with the last. SDL_mixer opens it and converts clips to its format; our mixer makes the
// sum. It may be opened on a helper thread: every call is safe against that.
class AudioDevice {
public:
    struct Opened {
        std::shared_ptr<Mixer> mixer;  // null when there is no device
        std::string failure;           // then, why
    };
    // One more user of the device, which the first opens. Slow: the system's audio may take a
    // tenth of a second to answer, or more.
    static Opened acquire();
    // The same on a helper thread of our own, which then lets go of what SDL keeps for it.
    static Opened acquireOnHelperThread();
    // One user fewer; the last closes the device once what still sounds has faded.
    static void release();
    // The open device's format, for decoding clips to it; false while none is open.
    static bool format(int& rate, int& channels);
};

}  // namespace engine
