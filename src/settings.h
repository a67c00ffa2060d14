#pragma once

// Values of the build that are settings rather than code. None of them is a secret.
namespace settings {

// Asked by clAuxFunctions::mIsNetworkAvailable; any answer from 200 to 298 means "online".
inline constexpr const char* cNETWORK_CHECK_URL = "http://connectivitycheck.gstatic.com/generate_204";

// Store pages of the rate-the-app prompt (declared by the game, used by no operation).
inline constexpr const char* cRATE_APP_URL_IOS = "https://apps.apple.com/app/gyrolane/id0000000000";
inline constexpr const char* cRATE_APP_URL_ADR = "https://play.google.com/store/apps/details?id=com.gyrolane.game";

// The game's leaderboard on Google Play Games (clGameCenterWrapper reports to it once signed in).
inline constexpr const char* cANDROID_LEADERBOARD_ID = "CgkIgyrolane0EAIQAQ";
// The same leaderboard on Game Center.
inline constexpr const char* cIOS_LEADERBOARD_ID = "com.gyrolane.game.overall";

}  // namespace settings
