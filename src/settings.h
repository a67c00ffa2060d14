#pragma once

// Values of the build that are settings rather than code. None of them is a secret.
namespace settings {

// Asked by clAuxFunctions::mIsNetworkAvailable; any answer from 200 to 298 means "online".
inline constexpr const char* cNETWORK_CHECK_URL = "http://connectivitycheck.gstatic.com/generate_204";

// Store pages of the rate-the-app prompt (declared by the game, used by no operation).
inline constexpr const char* cRATE_APP_URL_IOS = "https://apps.apple.com/app/gyrolane/id0000000000";
inline constexpr const char* cRATE_APP_URL_ADR = "https://play.google.com/store/apps/details?id=com.gyrolane.game";

}  // namespace settings
