#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The leaderboard bridge the game uses: the main menu's scores button reaches it. One instance,
// made on first use. Its own show operation shows nothing on any platform; what the scores button
// shows is the local social service's leaderboard display (mShowLocalLeaderboard).
class clGameCenterWrapper : public std::enable_shared_from_this<clGameCenterWrapper> {
public:
    static constexpr bool cENABLED = true;
    static constexpr int32_t GOOGLE_ACTION_NONE = -1;
    static constexpr int32_t GOOGLE_ACTION_LEADERBOARD_SHOW = 0;
    static constexpr int32_t GOOGLE_ACTION_LEADERBOARD_POST_SCORE = 1;

    // The Android sign-in succeeded.
    static bool isGooglePlaySignedIn;
    static const std::string cANDROID_LEADERBOARD_ID;
    static const std::string cIOS_LEADERBOARD_ID;

    // The action waiting for a sign-in.
    int32_t googlePlayActionRequestType = GOOGLE_ACTION_NONE;

    static clGameCenterWrapper& pInstance();
    // Drops the instance and the sign-in (a new run in the same process: tests).
    static void mRestoreDefaults();

    void mInitialize() {}
    void mShowLeaderboard();
    // What the scores button does: mShowLeaderboard, then the local social service's leaderboard
    // display (the best score of every level and the overall score, closed by a tap).
    void mShowLocalLeaderboard();
    bool mIsUserAuthenticated() const;
    // Reports to cANDROID_LEADERBOARD_ID on Android once signed in; the name is not used.
    void mReportScore(int64_t aScore, const std::string& aLeaderBoardName);

    // Authenticates the local user on Android. Nothing in the game calls it.
    void GooglePlaySignIn();
    void GoogleShowLeaderboard() {}

private:
    static std::shared_ptr<clGameCenterWrapper>& mSlot();
};
