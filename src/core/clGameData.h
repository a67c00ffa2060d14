#pragma once

#include <array>
#include <cstdint>
#include <string>

// The shared state of the running program. Static fields only.
class clGameData {
public:
    enum class enGameStart { Null = 0, Tutorial = 1, Normal = 2 };
    enum class enGameQuality { Null = 0, Low = 1, Med = 2, High = 3 };

    struct stProperties {
        int32_t pScore = 0;
        int32_t pLevel = 0;
        float pTime = 0.0f;
        int32_t pTokens = 0;
        stProperties() = default;
        stProperties(int32_t aScore, int32_t aLevel, float aTime, int32_t aTokens)
            : pScore(aScore), pLevel(aLevel), pTime(aTime), pTokens(aTokens) {}
    };

    struct stGame {
        enGameStart pStart = enGameStart::Null;
        bool pRunning = false;
        bool pRated = false;
        bool pPaused = false;
    };

    struct stLocalization {
        std::string pCountry;
        std::string pLanguage;
        int32_t pLanguageIdx = 0;
        bool pEurope = false;
    };

    static constexpr const char* cLANGUAGE_CODE_ENGLISH = "en";
    static constexpr const char* cLANGUAGE_CODE_PORTUGUES = "pt";
    static constexpr const char* cLANGUAGE_CODE_SPANISH = "es";
    static constexpr const char* cLANGUAGE_CODE_FRENCH = "fr";
    static constexpr const char* cLANGUAGE_CODE_CHINESE = "zh";
    static constexpr int cLANGUAGE_IDX_EN = 0;
    static constexpr int cLANGUAGE_IDX_PT = 1;
    static constexpr int cLANGUAGE_IDX_BR = 2;
    static constexpr int cLANGUAGE_IDX_ES = 3;
    static constexpr int cLANGUAGE_IDX_FR = 4;
    static constexpr int cLANGUAGE_IDX_CN = 5;

    static const std::array<const char*, 66> cCOUNTRY_CODES_EU;

    static bool pPaused;
    static enGameQuality pQuality;
    static stProperties pProperties;
    static stGame pGame;
    static stLocalization pLocalization;
    static int cLANGUAGE_LAST_IDX;

    // Prepares the shared state for a new level: the level comes from the profile store.
    static void mReset();
    // Reads the device locale once at start-up.
    static void mInitiate();
    // Back to the values of static initialisation (a new run in the same process: tests).
    static void mRestoreDefaults();
};
