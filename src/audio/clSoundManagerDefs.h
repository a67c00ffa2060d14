#pragma once

#include <string>

// The sound manager's records and the name of its settings file.
class clSoundManagerDefs {
public:
    // One switch with its volume (0.0 to 1.0).
    struct stDataInfo {
        bool pCanPlay;
        float pVolume;
        stDataInfo(bool aCanPlay, float aVolume) : pCanPlay(aCanPlay), pVolume(aVolume) {}
    };

    struct stCapabilities {
        stDataInfo pMusic;
        stDataInfo pSound;
        stCapabilities(bool aCanPlay, float aVolume)
            : pMusic(aCanPlay, aVolume), pSound(aCanPlay, aVolume) {}
    };

    static inline std::string cSOUND_DATA_FILENAME = "sound.dat";
};
