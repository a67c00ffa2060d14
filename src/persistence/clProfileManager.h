#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "src/persistence/clProfileManagerDefs.h"

// The player's progress: unlocked levels, scores, the chosen level, the tutorial flag and a few
// counters, mirrored to profiles.dat. It reads the file once on creation; saving is the
// caller's decision (only the rate operations save by themselves).
class clProfileManager : public engine::Behaviour {
public:
    static constexpr int32_t cRATE_AT_RUN_A = 10;
    static constexpr int32_t cRATE_AT_RUN_B = 20;
    // Size of profiles.dat; bytes after it are ignored.
    static constexpr size_t cFILE_SIZE = 182;

    std::string pFilePath;
    clProfileManagerDefs::clData pData;

    void onCreate() override;

    bool mLoadData();
    bool mSaveData();

    void mSetTutorial(bool aEnabled);
    bool mGetTutorial() const;
    void mSetLevel(int aLevel);
    int mGetLevel() const;

    // True when `aValue` is a new best for the chosen level.
    bool mSetLevelScore(int aValue);
    void mGetLevelScore(int& aCurrent, int& aBest) const;
    int mGetLevelBestScore(int aIndex) const;
    int mGetTotalScore() const;
    void mSetTotalScore();

    void mSetLevelUnlocked(int aLevel);
    void mSetLevelLocked(int aLevel);
    void mSetAllLevelsUnlocked();
    bool mIsLevelLocked(int aLevel) const;
    bool mIsLevelUnlocked(int aLevel) const;

    clProfileManagerDefs::stShop mGetShopData() const;
    void mSetShopData(const clProfileManagerDefs::stShop& aData);
    bool mGetShopPurchaseState(int aID) const;
    int mGetShopIndex() const;
    void mSetShopIndex(int aValue);
    int mGetShopTokens() const;
    void mAddShopTokens(int aValue);
    void mSetShopTokens(int aValue);
    void mDecShopTokens(int aValue);

    // Counts one call per run and says whether this is the moment to ask for a rating.
    bool mGetRate();
    // 1 turns the prompt off with a review noted, 2 turns it off; other codes change nothing.
    void mSetRate(int aAction);
    bool mGetRateReview() const;

private:
    clProfileManagerDefs::stLevels* mLevelRecord(int aLevel);
    const clProfileManagerDefs::stLevels* mLevelRecord(int aLevel) const;
};
