/*
 * Keeps the player's record in memory and moves it to and from a fixed-length binary file. On
 * creation the defaults go in first and the file, if there is one, is read over them; otherwise
 * the defaults are written out. One template walks the fields in both directions, so reading and
 * writing cannot drift apart in order. Access to a level by number goes through mLevelRecord,
 * which turns a bad index into null. Setters other than the rate's change only memory until
 * mSaveData runs.
 */
#include "src/persistence/clProfileManager.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "src/core/clAuxFunctions.h"

namespace {

using clData = clProfileManagerDefs::clData;

// profiles.dat field by field: little-endian 32-bit integers, booleans as one byte.
class ProfileWriter {
public:
    void field(const int32_t& aValue) {
        const auto u = static_cast<uint32_t>(aValue);
        // Lowest byte first: 300 goes out as the bytes 44, 1, 0, 0.
        for (int shift = 0; shift < 32; shift += 8) pBytes.push_back(uint8_t(u >> shift));
    }
    void field(const bool& aValue) { pBytes.push_back(aValue ? 1 : 0); }
    std::vector<uint8_t> pBytes;
};

// Reads straight into the fields. Once the bytes run out no later field is touched, so the
// fields read so far hold the file's values and the rest keep theirs.
class ProfileReader {
public:
    explicit ProfileReader(const std::vector<uint8_t>& aBytes) : pBytes(aBytes) {}
    void field(int32_t& aValue) {
        if (!mHave(4)) return;
        uint32_t u = 0;
        for (size_t i = 0; i < 4; ++i) u |= uint32_t(pBytes[pAt + i]) << (8 * i);
        aValue = static_cast<int32_t>(u);
        pAt += 4;
    }
    void field(bool& aValue) {
        if (mHave(1)) aValue = pBytes[pAt++] != 0;
    }
    bool complete() const { return pComplete; }

private:
    bool mHave(size_t aCount) {
        // Once false it stays false. If 3 bytes remain and an integer needs 4, the one-byte fields
        // after it are refused too, as they would pick up bytes of another field.
        pComplete = pComplete && pAt + aCount <= pBytes.size();
        return pComplete;
    }
    // A reference, so the byte vector must outlive the reader.
    const std::vector<uint8_t>& pBytes;
    size_t pAt = 0;
    bool pComplete = true;
};

// The layout of profiles.dat, once, for reading and for writing.
template <class tIO, class tData>
void mTransferFields(tIO& aIO, tData& aData) {
    // The order is the file format: moving or dropping a field breaks existing files. The sizes
    // are 13 bytes up to the chosen level, 9 for each of 16 levels, 18 for the shop, 1 for the
    // store and 6 for the rate, 182 in all, which cFILE_SIZE must match.
    aIO.field(aData.pVersion);
    aIO.field(aData.pTutorial);
    aIO.field(aData.pProperties.pScore);
    aIO.field(aData.pProperties.pLevel);
    for (auto& level : aData.pLevel) {
        aIO.field(level.pLocked);
        aIO.field(level.pScore.pCurrent);
        aIO.field(level.pScore.pBest);
    }
    aIO.field(aData.pShop.pTokens);
    aIO.field(aData.pShop.pIndex);
    for (auto& owned : *aData.pShop.pProduct) aIO.field(owned);
    aIO.field(aData.pStore.pFlag);
    aIO.field(aData.pRate.pEnabled);
    aIO.field(aData.pRate.pReview);
    aIO.field(aData.pRate.pCount);
}

// Tokens and the rate count come from a file anybody can edit: sums stop at the ends of the
// 32-bit range instead of wrapping.
int32_t saturated(int64_t aValue) {
    // Clamped while still 64 bits wide; after the narrowing an overflow could no longer be seen.
    return int32_t(std::clamp<int64_t>(aValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void clProfileManager::onCreate() {
    // Defaults first, so fields that a short or unreadable file does not supply keep a new
    // profile's values.
    pData = clData{};
    pFilePath = clAuxFunctions::mGetApplicationSavePath() + clProfileManagerDefs::cDATA_FILENAME;
    if (engine::files::exists(pFilePath))
        mLoadData();
    else
        mSaveData();
}

bool clProfileManager::mLoadData() {
    const engine::files::ReadResult file = engine::files::readAll(pFilePath, cFILE_SIZE);
    if (!file.ok) {
        engine::log("clProfiles::mLoadData -> Exception: " + file.error);
        return false;
    }
    ProfileReader reader(file.bytes);
    mTransferFields(reader, pData);
    // Checked before completeness, because a file that ends early may still have supplied a bad
    // level.
    if (pData.pProperties.pLevel < 0 || pData.pProperties.pLevel >= clGameDefs::cNUMBER_OF_LEVELS) {
        engine::log("WARNING: " + pFilePath + " chooses level " + std::to_string(pData.pProperties.pLevel) +
                    ", which does not exist; level 0 is chosen instead");
        pData.pProperties.pLevel = 0;
    }
    if (reader.complete()) return true;
    engine::log("clProfiles::mLoadData -> Exception: " + pFilePath + " ends after " +
                std::to_string(file.bytes.size()) + " of " + std::to_string(cFILE_SIZE) + " bytes");
    return false;
}

bool clProfileManager::mSaveData() {
    ProfileWriter writer;
    mTransferFields(writer, std::as_const(pData));
    std::string error;
    // Another instance of the program holds the data directory: said once, at the start.
    if (!engine::files::saving()) return false;
    if (engine::files::writeAtomic(pFilePath, writer.pBytes, &error)) return true;
    engine::log("clProfiles::mSaveData -> Exception: " + error);
    return false;
}

void clProfileManager::mSetTutorial(bool aEnabled) { pData.pTutorial = aEnabled; }

bool clProfileManager::mGetTutorial() const { return pData.pTutorial; }

void clProfileManager::mSetLevel(int aLevel) { pData.pProperties.pLevel = aLevel; }

int clProfileManager::mGetLevel() const { return pData.pProperties.pLevel; }

bool clProfileManager::mSetLevelScore(int aValue) {
    clProfileManagerDefs::stLevels* level = mLevelRecord(pData.pProperties.pLevel);
    if (!level) return false;
    level->pScore.pCurrent = aValue;
    // A tie is not a new best: with a best of 1200, another 1200 returns false, though pCurrent is
    // already updated.
    if (aValue <= level->pScore.pBest) return false;
    level->pScore.pBest = aValue;
    return true;
}

void clProfileManager::mGetLevelScore(int& aCurrent, int& aBest) const {
    const clProfileManagerDefs::stLevels* level = mLevelRecord(pData.pProperties.pLevel);
    aCurrent = level ? level->pScore.pCurrent : 0;
    aBest = level ? level->pScore.pBest : 0;
}

int clProfileManager::mGetLevelBestScore(int aIndex) const {
    const clProfileManagerDefs::stLevels* level = mLevelRecord(aIndex);
    return level ? level->pScore.pBest : 0;
}

int clProfileManager::mGetTotalScore() const {
    // Wide enough for any sixteen values a damaged file may hold.
    int64_t total = 0;
    for (const auto& level : pData.pLevel) total += level.pScore.pBest;
    return saturated(total);
}

// Copies the sum of the bests into the field that is saved; that field does not follow a new best
// by itself.
void clProfileManager::mSetTotalScore() { pData.pProperties.pScore = mGetTotalScore(); }

void clProfileManager::mSetLevelUnlocked(int aLevel) {
    if (auto* level = mLevelRecord(aLevel)) level->pLocked = false;
}

void clProfileManager::mSetLevelLocked(int aLevel) {
    if (auto* level = mLevelRecord(aLevel)) level->pLocked = true;
}

void clProfileManager::mSetAllLevelsUnlocked() {
    for (auto& level : pData.pLevel) level.pLocked = false;
}

bool clProfileManager::mIsLevelLocked(int aLevel) const {
    const auto* level = mLevelRecord(aLevel);
    // An index outside the range reads as locked, so mIsLevelUnlocked is false for it.
    return !level || level->pLocked;
}

bool clProfileManager::mIsLevelUnlocked(int aLevel) const { return !mIsLevelLocked(aLevel); }

clProfileManagerDefs::stShop clProfileManager::mGetShopData() const { return pData.pShop; }

void clProfileManager::mSetShopData(const clProfileManagerDefs::stShop& aData) {
    pData.pShop.pTokens = aData.pTokens;
    pData.pShop.pIndex = aData.pIndex;
    // Copied into the existing array, so the profile keeps its own pointer; a null pProduct leaves
    // the flags as they are.
    if (aData.pProduct) std::copy(aData.pProduct->begin(), aData.pProduct->end(), pData.pShop.pProduct->begin());
}

bool clProfileManager::mGetShopPurchaseState(int aID) const {
    if (aID < 0 || aID >= clProfileManagerDefs::cNUMBER_PRODUCTS) return false;
    return (*pData.pShop.pProduct)[size_t(aID)];
}

int clProfileManager::mGetShopIndex() const { return pData.pShop.pIndex; }

void clProfileManager::mSetShopIndex(int aValue) { pData.pShop.pIndex = aValue; }

int clProfileManager::mGetShopTokens() const { return pData.pShop.pTokens; }

// Widened before adding, so the sum cannot overflow before it is clamped.
void clProfileManager::mAddShopTokens(int aValue) { pData.pShop.pTokens = saturated(int64_t(pData.pShop.pTokens) + aValue); }

void clProfileManager::mSetShopTokens(int aValue) { pData.pShop.pTokens = aValue; }

void clProfileManager::mDecShopTokens(int aValue) {
    // Spending more than is held stops at zero: 5 tokens less 8 leave 0.
    pData.pShop.pTokens = saturated(std::max<int64_t>(0, int64_t(pData.pShop.pTokens) - aValue));
}

bool clProfileManager::mGetRate() {
    clProfileManagerDefs::stRate& rate = pData.pRate;
    // The count stands still once the prompt is turned off or has already come up in this run.
    if (!rate.pEnabled || !rate.pActive) return false;
    rate.pCount = saturated(int64_t(rate.pCount) + 1);
    mSaveData();
    // The call that lifts the count from 9 to 10 saves it and returns true, and so does the one
    // that reaches 20. Clearing pActive silences the rest of the run; it is not stored, so the
    // next run starts with it true.
    if (rate.pCount == cRATE_AT_RUN_A || rate.pCount == cRATE_AT_RUN_B) {
        rate.pActive = false;
        return true;
    }
    // A count of 21 ends the asking: pEnabled is stored as false, and later calls return at the
    // top.
    if (rate.pCount > cRATE_AT_RUN_B) {
        rate.pEnabled = false;
        mSaveData();
    }
    return false;
}

void clProfileManager::mSetRate(int aAction) {
    if (aAction == 2) pData.pRate.pEnabled = false;
    if (aAction == 1) {
        pData.pRate.pEnabled = false;
        pData.pRate.pReview = true;
    }
    // Reached for every code, so one that changes nothing still writes the file.
    mSaveData();
}

bool clProfileManager::mGetRateReview() const { return pData.pRate.pReview; }

clProfileManagerDefs::stLevels* clProfileManager::mLevelRecord(int aLevel) {
    if (aLevel < 0 || aLevel >= clGameDefs::cNUMBER_OF_LEVELS) return nullptr;
    return &pData.pLevel[size_t(aLevel)];
}

const clProfileManagerDefs::stLevels* clProfileManager::mLevelRecord(int aLevel) const {
    if (aLevel < 0 || aLevel >= clGameDefs::cNUMBER_OF_LEVELS) return nullptr;
    return &pData.pLevel[size_t(aLevel)];
}
