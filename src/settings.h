#pragma once

// Values of the build that are settings rather than code. None of them is a secret.
namespace settings {

// The game's own number among the publisher's games. The ad manager shows no banner in a build
// whose number is on its list of games without banners; this game's is not.
inline constexpr int cAPP_ID = 10;

// Asked by clAuxFunctions::mIsNetworkAvailable; any answer from 200 to 298 means "online".
inline constexpr const char* cNETWORK_CHECK_URL = "http://connectivitycheck.gstatic.com/generate_204";

// Store pages of the rate-the-app prompt (declared by the game, used by no operation).
inline constexpr const char* cRATE_APP_URL_IOS = "https://apps.apple.com/app/gyrolane/id0000000000";
inline constexpr const char* cRATE_APP_URL_ADR = "https://play.google.com/store/apps/details?id=com.gyrolane.game";

// Ad-unit identifiers of the advertising service: account prefix, 16-digit publisher number, a
// slash and a 10-digit unit number. These are the service's public test units, which serve test
// adverts only; a store build replaces them with the game's own.
inline constexpr const char* cAD_UNIT_BANNER = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* cAD_UNIT_INTERSTITIAL = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* cAD_UNIT_REWARDED = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* cAD_UNIT_MREC = "ca-app-pub-3940256099942544/6300978111";

// The main menu's two social pages, opened as they are in the system's browser.
inline constexpr const char* cSOCIAL_PAGE_TWITTER_URL = "https://twitter.com/gyrolane";
inline constexpr const char* cSOCIAL_PAGE_FACEBOOK_URL = "https://www.facebook.com/gyrolane";

// Presses of the options screen's reset-tutorial button in a row (no sound or music press
// between, without leaving the screen) that unlock every level.
inline constexpr int cUNLOCK_ALL_LEVELS_PRESS_COUNT = 7;

// The game's leaderboard on Google Play Games (clGameCenterWrapper reports to it once signed in).
inline constexpr const char* cANDROID_LEADERBOARD_ID = "CgkIgyrolane0EAIQAQ";
// The same leaderboard on Game Center.
inline constexpr const char* cIOS_LEADERBOARD_ID = "com.gyrolane.game.overall";

// The country whose consent rules the desktop's own house adverts follow, as a two-letter code
// ("DE"); empty takes the territory of the system locale (LC_ALL, LC_MESSAGES, then LANG).
inline constexpr const char* cAD_SERVICE_COUNTRY = "";

}  // namespace settings
