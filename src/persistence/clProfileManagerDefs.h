#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "src/core/clGameDefs.h"

// The player profile's record, as held in memory and mirrored to profiles.dat.
class clProfileManagerDefs {
public:
    static constexpr int32_t cDATA_VERSION = 1;
    static constexpr const char* cDATA_FILENAME = "profiles.dat";
    static constexpr int cNUMBER_PRODUCTS = 10;

    using tProducts = std::array<bool, cNUMBER_PRODUCTS>;

    struct stProperties {
        int32_t pScore = 0;
        int32_t pLevel = 0;
        bool pLocked = false;  // neither stored nor read
    };

    struct stScore {
        int32_t pCurrent = 0;
        int32_t pBest = 0;
    };

    struct stLevels {
        bool pLocked = true;
        stScore pScore;
    };

    // The product flags are shared, not copied, when a shop record is copied: a copy handed out
    // by the profile writes through to the profile's own flags.
    struct stShop {
        int32_t pTokens = 0;
        int32_t pIndex = 0;
        std::shared_ptr<tProducts> pProduct = std::make_shared<tProducts>(tProducts{true});
    };

    struct stRate {
        bool pEnabled = true;
        bool pActive = true;  // in memory only
        bool pReview = false;
        int32_t pCount = 0;
    };

    struct stStore {
        bool pFlag = false;
    };

    // A new profile: level 0 open, the others locked, product 0 owned, the tutorial pending.
    struct clData {
        int32_t pVersion = cDATA_VERSION;
        bool pTutorial = true;
        stProperties pProperties;
        std::array<stLevels, clGameDefs::cNUMBER_OF_LEVELS> pLevel = mNewLevels();
        stShop pShop;
        stRate pRate;
        stStore pStore;

    private:
        static std::array<stLevels, clGameDefs::cNUMBER_OF_LEVELS> mNewLevels() {
            std::array<stLevels, clGameDefs::cNUMBER_OF_LEVELS> levels{};
            levels[0].pLocked = false;
            return levels;
        }
    };
};
