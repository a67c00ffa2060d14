/*
 * Holds the program-wide state and the three ways it is set: mInitiate fills in the locale, mReset
 * readies a level and mRestoreDefaults puts the static initial values back. mReset leaves the
 * quality, the locale and the last language index alone, so a new level does not need mInitiate
 * again. The level number comes from the profile manager registered in clGameRefs.
 */
#include "src/core/clGameData.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/persistence/clProfileManager.h"
#include "src/platform/clAndroidTools.h"

// The size of 66 is fixed here and in the header. With fewer entries the rest would be null
// pointers, which the string comparison in mInitiate must not be given. That comparison is exact,
// so case matters.
const std::array<const char*, 66> clGameData::cCOUNTRY_CODES_EU = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT",
    "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "GF", "GP", "MQ", "ME", "YT", "RE",
    "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG",
    "KY", "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "GI"};

bool clGameData::pPaused = false;
clGameData::enGameQuality clGameData::pQuality = clGameData::enGameQuality::High;
// The 30.0f repeats clGameDefs::cLEVEL_TIME, which mRestoreDefaults uses for the same field, so
// the two must change together.
clGameData::stProperties clGameData::pProperties{0, 0, 30.0f, 0};
clGameData::stGame clGameData::pGame{};
clGameData::stLocalization clGameData::pLocalization{};
int clGameData::cLANGUAGE_LAST_IDX = 5;

void clGameData::mReset() {
    pPaused = false;
    pProperties = stProperties();
    pGame = stGame();
    // profiles.dat is checked when it is read: the level chosen there is always one of the table's.
    const clProfileManager* profile = clGameRefs::pProfileManager.get();
    // With no profile manager registered the level falls back to 0.
    pProperties = stProperties(0, profile ? profile->mGetLevel() : 0, clGameDefs::cLEVEL_TIME, 0);
}

void clGameData::mInitiate() {
    // Only Android reports a locale (through its bridge); elsewhere country and language stay empty.
    if (engine::Application::platform() == engine::Platform::Android) {
        pLocalization.pCountry = clAndroidTools::mGetAndroidLocaleCountryCode();
        pLocalization.pLanguage = clAndroidTools::mGetAndroidLocaleLanguageCode();
    }
    pLocalization.pLanguageIdx = 0;
    // Cleared first, so an empty or unlisted country gives false even if an earlier call had set
    // the flag.
    pLocalization.pEurope = false;
    if (!pLocalization.pCountry.empty()) {
        for (const char* code : cCOUNTRY_CODES_EU) {
            if (pLocalization.pCountry == code) {
                pLocalization.pEurope = true;
                break;
            }
        }
    }
    engine::log("Country: " + pLocalization.pCountry + " Europe: " + (pLocalization.pEurope ? "True" : "False") +
                " Language: " + pLocalization.pLanguage);
}

void clGameData::mRestoreDefaults() {
    pPaused = false;
    pQuality = enGameQuality::High;
    pProperties = stProperties(0, 0, clGameDefs::cLEVEL_TIME, 0);
    pGame = stGame();
    pLocalization = stLocalization();
    // Assignable despite its prefix, so it has to be restored too; 5 equals cLANGUAGE_IDX_CN, the
    // highest language index.
    cLANGUAGE_LAST_IDX = 5;
}
