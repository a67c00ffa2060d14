/*
 * Checks how clProfileManager loads, holds and saves profiles.dat, by building the file's bytes by
 * hand and comparing them with the disk and with the manager's getters. A test puts a file in
 * place, or leaves it absent, and then calls startRun, which makes the manager in a fresh runtime
 * and thereby loads the file; bytes written after that call are not seen until the next load.
 * Calling startRun again in one test stands for a later run of the game, so state passes between
 * runs through the file alone. The fixture redirects the process-wide data directory and puts it
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/Content.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "src/persistence/clProfileManager.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One field of profiles.dat: where it sits and whether it is a boolean byte.
struct Field {
    // Booleans take one byte and integers four, so no padding lies between fields and most
    // integers sit at unaligned offsets.
    size_t offset, size;
    bool boolean;
};

// The fields cover the 182 bytes without a gap: version at 0, tutorial flag at 4, total score at
// 5, chosen level at 9, level records from 13, shop from 157, rate data from 176. The table is
// kept apart from the manager's own code, so an accidental change of format shows up as a
// mismatch.
std::vector<Field> fileLayout() {
    std::vector<Field> fields{{0, 4, false}, {4, 1, true}, {5, 4, false}, {9, 4, false}};
    // A level record is 9 bytes: lock, last score, best score. Level 5 starts at 13 + 9 * 5 = 58,
    // with its last score at 59 and its best at 63; the sixteenth record ends at 157, where the
    // tokens begin.
    for (size_t k = 0; k < 16; ++k) {
        fields.push_back({13 + 9 * k, 1, true});
        fields.push_back({14 + 9 * k, 4, false});
        fields.push_back({18 + 9 * k, 4, false});
    }
    fields.push_back({157, 4, false});
    fields.push_back({161, 4, false});
    for (size_t j = 0; j < 10; ++j) fields.push_back({165 + j, 1, true});
    fields.push_back({175, 1, true});
    fields.push_back({176, 1, true});
    fields.push_back({177, 1, true});
    fields.push_back({178, 4, false});
    return fields;
}

// Stores the value lowest byte first whatever the host's byte order. The cast to unsigned keeps
// the shifts free of sign extension: -12 becomes F4 FF FF FF.
void putInt(Bytes& b, size_t at, int32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

// The file of a new profile, written out by hand from the format.
Bytes newProfileFile() {
    // The last field starts at 178 and is 4 bytes long, hence 182. The buffer starts as zeros, so
    // just the fields with another starting value are set below.
    Bytes b(182, 0);
    putInt(b, 0, 1);
    b[4] = 1;
    // Starts at 1 because the first level is open in a new profile; its lock byte stays 0.
    for (size_t k = 1; k < 16; ++k) b[13 + 9 * k] = 1;
    b[165] = 1;
    b[176] = 1;
    return b;
}

// A profile in which every field differs from a new one; booleans are stored as odd non-zero
// bytes, which must read as true.
Bytes distinctProfileFile() {
    Bytes b(182, 0);
    putInt(b, 0, 3);
    b[4] = 0;
    putInt(b, 5, 4321);
    putInt(b, 9, 7);
    for (size_t k = 0; k < 16; ++k) {
        // Even levels are locked and odd ones open, so level 0 is locked here and level 1 is not,
        // the reverse of a new profile. The scores below carry the level number, so a value read
        // from the wrong record or the wrong column is recognisable: level 7 must give 107 and
        // 207.
        b[13 + 9 * k] = k % 2 ? 0 : 0x80;
        putInt(b, 14 + 9 * k, int32_t(100 + k));
        putInt(b, 18 + 9 * k, int32_t(200 + k));
    }
    putInt(b, 157, -12);
    putInt(b, 161, 4);
    for (size_t j = 0; j < 10; ++j) b[165 + j] = j == 0 ? 0 : 0xFF;
    b[175] = 2;
    b[176] = 0;
    b[177] = 9;
    putInt(b, 178, 15);
    return b;
}

// Gives each test a data directory of its own and the means to start the game on it, to plant a
// file and to look at the result.
class ProfileStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time in
        // separate processes out of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("gyro-profile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left; the first-run test
        // depends on there being no file.
        std::filesystem::remove_all(dir);
        engine::files::setDataDirectory(dir.string());
        // Built from dataDirectory() and not from dir, so that it is spelled the same way as the
        // manager's own pFilePath, with which a test compares it.
        path = engine::files::dataDirectory() + "profiles.dat";
        engine::Log::setQuiet(true);
    }
    // The last runtime is a member and is destroyed after this method, so its manager is still
    // alive while the directory is removed.
    void TearDown() override {
        engine::Log::setQuiet(false);
        engine::files::setDataDirectory("");
        std::filesystem::remove_all(dir);
    }

    // A manager as the start-up creates it, in a runtime of its own: one run of the game.
    clProfileManager& startRun() {
        // Replaces the runtime of the previous run, so a manager reference from an earlier
        // startRun must not be used any more.
        runtime = std::make_unique<engine::Runtime>();
        // Content is registered on the new runtime before the object is asked for by name.
        content::registerAll(*runtime);
        engine::SceneObject* object = runtime->scene().instantiate("Managers/ProfileManager");
        // A fatal assertion is not possible here, since those need a function that returns void.
        EXPECT_NE(object, nullptr);
        return *object->getComponent<clProfileManager>();
    }
    // A failed ASSERT leaves just this helper; the test that called it carries on.
    void write(const Bytes& b) { ASSERT_TRUE(engine::files::writeAtomic(path, b)); }
    Bytes onDisk() const { return engine::files::readAll(path).bytes; }
    // What the manager holds, in the file's form.
    Bytes held(clProfileManager& manager) {
        // Saves to a second file by swapping the path for the length of one call. That shows the
        // values in memory as bytes and leaves profiles.dat alone, which the short-file test needs
        // because it also checks that the file is unchanged.
        const std::string saved = manager.pFilePath;
        manager.pFilePath = engine::files::dataDirectory() + "held.dat";
        EXPECT_TRUE(manager.mSaveData());
        manager.pFilePath = saved;
        return engine::files::readAll(engine::files::dataDirectory() + "held.dat").bytes;
    }

    std::filesystem::path dir;
    std::string path;
    std::unique_ptr<engine::Runtime> runtime;
};

// No save is called here: starting the manager without a file is enough to create one.
TEST_F(ProfileStore, FirstRunWritesANewProfileByteForByte) {
    ASSERT_FALSE(engine::files::exists(path));
    clProfileManager& manager = startRun();
    EXPECT_EQ(manager.pFilePath, path);
    EXPECT_EQ(onDisk(), newProfileFile());
    EXPECT_TRUE(manager.mGetTutorial());
    EXPECT_TRUE(manager.mIsLevelUnlocked(0));
    for (int k = 1; k < 16; ++k) EXPECT_TRUE(manager.mIsLevelLocked(k)) << k;
    EXPECT_TRUE(manager.mGetShopPurchaseState(0));
    EXPECT_FALSE(manager.mGetShopPurchaseState(1));
    EXPECT_TRUE(manager.pData.pRate.pActive);
    EXPECT_FALSE(manager.pData.pProperties.pLocked);
}

TEST_F(ProfileStore, AWholeFileIsReadFieldByFieldAndTrailingBytesIgnored) {
    Bytes file = distinctProfileFile();
    // Five bytes past the 182 of the format. They must not disturb the load, and the last check of
    // this test finds them still on disk.
    file.insert(file.end(), {1, 2, 3, 4, 5});
    write(file);
    engine::LogCapture log;
    clProfileManager& manager = startRun();
    EXPECT_TRUE(log.lines().empty());
    // The start has loaded the file already; this second load is made for its return value.
    EXPECT_TRUE(manager.mLoadData());
    EXPECT_EQ(manager.pData.pVersion, 3);
    EXPECT_FALSE(manager.mGetTutorial());
    EXPECT_EQ(manager.pData.pProperties.pScore, 4321);
    EXPECT_EQ(manager.mGetLevel(), 7);
    EXPECT_TRUE(manager.mIsLevelLocked(0));
    EXPECT_TRUE(manager.mIsLevelUnlocked(1));
    EXPECT_EQ(manager.mGetLevelBestScore(15), 215);
    int current = 0, best = 0;
    // Answers for the chosen level, which the file sets to 7.
    manager.mGetLevelScore(current, best);
    EXPECT_EQ(current, 107);
    EXPECT_EQ(best, 207);
    EXPECT_EQ(manager.mGetShopTokens(), -12);
    EXPECT_EQ(manager.mGetShopIndex(), 4);
    EXPECT_FALSE(manager.mGetShopPurchaseState(0));
    EXPECT_TRUE(manager.mGetShopPurchaseState(9));
    EXPECT_TRUE(manager.pData.pStore.pFlag);
    EXPECT_FALSE(manager.pData.pRate.pEnabled);
    EXPECT_TRUE(manager.mGetRateReview());
    EXPECT_EQ(manager.pData.pRate.pCount, 15);
    EXPECT_EQ(onDisk(), file) << "loading never rewrites the file";
}

// A file cut short: every field that lies wholly before the cut keeps the file's value, every
// later one (a field cut in half included) keeps the new profile's, the load reports false, and
// the file is left as it is.
TEST_F(ProfileStore, AShortFileKeepsWhatWasReadAndNothingElse) {
    // The cuts fall both on field borders and inside fields. For 13 + 9 * 5 + 3 = 61, level 5's
    // lock at 58 is whole and is kept, while its last score would need bytes 59 to 62 and so falls
    // back as a whole.
    const struct {
        size_t cut;
        const char* where;
    } cases[] = {
        {0, "empty"},
        {2, "inside the version"},
        {4, "before the tutorial flag"},
        {11, "inside the chosen level"},
        {13, "before the level records"},
        {13 + 9 * 5 + 3, "inside level 5's last score"},
        {13 + 9 * 9 + 1, "after level 9's lock"},
        {157, "after the level records"},
        {163, "inside the shop index"},
        {170, "inside the product flags"},
        {176, "after the store flag"},
        {181, "one byte short"},
    };
    const Bytes full = distinctProfileFile();
    const Bytes fresh = newProfileFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const Bytes cut(full.begin(), full.begin() + long(c.cut));
        write(cut);
        engine::LogCapture log;
        clProfileManager& manager = startRun();
        EXPECT_TRUE(log.contains("profiles.dat")) << "the failure is logged";

        // Starts from a new profile and takes over the fields that fit before the cut. Booleans
        // are reduced to 0 or 1 because that is how the manager saves them: 0x80 in the file comes
        // back as 1. With a cut at 11, version, tutorial flag and total score come from the file,
        // and the chosen level stays 0.
        Bytes expected = fresh;
        for (const Field& f : fileLayout())
            if (f.offset + f.size <= c.cut)
                for (size_t i = 0; i < f.size; ++i)
                    expected[f.offset + i] = f.boolean ? uint8_t(full[f.offset] != 0) : full[f.offset + i];
        EXPECT_EQ(held(manager), expected);
        EXPECT_EQ(onDisk(), cut);
        EXPECT_FALSE(manager.mLoadData());
    }
}

// A profiles.dat grown huge (here 4 GiB, sparse, so that it costs no disk) is read only as far as
// the format goes: the load takes its 182 bytes, in a process that has far less memory to spare
// than the file's size.
TEST_F(ProfileStore, AHugeFileIsReadOnlyAsFarAsTheFormatGoes) {
    write(distinctProfileFile());
    // Growing the file keeps its first 182 bytes, so the profile written above is still at the
    // front.
    std::filesystem::resize_file(path, 4ull << 30);
#if defined(__SANITIZE_ADDRESS__)  // the sanitizer's shadow memory needs the address space unbounded
    EXPECT_EQ(startRun().pData.pProperties.pScore, 4321);
#else
    // Runs in the child process of the death test, so the lowered limit does not reach the other
    // tests.
    const auto loadWithLittleRoom = [this] {
        // The first number in statm is the size of the process's address space in pages.
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        // Allows what is mapped now plus 256 MiB. Reading the whole 4 GiB into memory would go
        // past that, while a normal start fits.
        const rlim_t room = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        clProfileManager& manager = startRun();
        // Leaves at once with the verdict as exit code, without running destructors or exit
        // handlers in the child.
        std::_Exit(manager.pData.pProperties.pScore == 4321 && manager.mGetShopTokens() == -12 ? 0 : 1);
    };
    EXPECT_EXIT(loadWithLittleRoom(), ::testing::ExitedWithCode(0), "");
#endif
}

TEST_F(ProfileStore, AnUnknownVersionLoadsAndIsWrittenBack) {
    Bytes file = newProfileFile();
    putInt(file, 0, 2);
    write(file);
    clProfileManager& manager = startRun();
    EXPECT_EQ(manager.pData.pVersion, 2);
    manager.mSetLevelUnlocked(3);
    ASSERT_TRUE(manager.mSaveData());
    // Unlocking level 3 may change one byte, at 40. The version stays 2 and is not replaced by
    // that of a new profile.
    file[13 + 9 * 3] = 0;
    EXPECT_EQ(onDisk(), file);
}

TEST_F(ProfileStore, AChosenLevelOutsideTheTableFallsBackToTheFirst) {
    Bytes file = newProfileFile();
    // The table has levels 0 to 15, so 99 would index past its end if it were used as it is.
    putInt(file, 9, 99);
    write(file);
    engine::LogCapture log;
    clProfileManager& manager = startRun();
    EXPECT_EQ(manager.mGetLevel(), 0);
    EXPECT_TRUE(log.contains("WARNING: "));
    // The score goes to level 0, whose best was 0, so 500 counts as a new best.
    EXPECT_TRUE(manager.mSetLevelScore(500));
    EXPECT_EQ(manager.mGetLevelBestScore(0), 500);
}

TEST_F(ProfileStore, ScoresOfTheChosenLevelAndTheTotal) {
    clProfileManager& manager = startRun();
    manager.mSetLevel(4);
    EXPECT_TRUE(manager.mSetLevelScore(1500));
    EXPECT_FALSE(manager.mSetLevelScore(1500)) << "equal to the best is no new best";
    // A lower score leaves the best alone but still becomes the level's last score, hence 900 and
    // 1500 below.
    EXPECT_FALSE(manager.mSetLevelScore(900));
    int current = 0, best = 0;
    manager.mGetLevelScore(current, best);
    EXPECT_EQ(current, 900);
    EXPECT_EQ(best, 1500);

    // Level 9 is locked; its best counts all the same, and the stored total is not read.
    manager.mSetLevel(9);
    EXPECT_TRUE(manager.mSetLevelScore(700));
    // A planted wrong total: mGetTotalScore must sum the best scores, 1500 + 700 = 2200, and
    // mSetTotalScore then stores that sum over the 12.
    manager.pData.pProperties.pScore = 12;
    EXPECT_TRUE(manager.mIsLevelLocked(9));
    EXPECT_EQ(manager.mGetTotalScore(), 2200);
    manager.mSetTotalScore();
    EXPECT_EQ(manager.pData.pProperties.pScore, 2200);
}

TEST_F(ProfileStore, LevelLocks) {
    clProfileManager& manager = startRun();
    manager.mSetLevelUnlocked(5);
    EXPECT_TRUE(manager.mIsLevelUnlocked(5));
    manager.mSetLevelLocked(0);
    EXPECT_TRUE(manager.mIsLevelLocked(0));
    // Level 0, locked just above, is opened again too.
    manager.mSetAllLevelsUnlocked();
    for (int k = 0; k < 16; ++k) EXPECT_TRUE(manager.mIsLevelUnlocked(k)) << k;
}

TEST_F(ProfileStore, ShopTokensAndProducts) {
    clProfileManager& manager = startRun();
    manager.mSetShopTokens(3);
    // Spending more than is there stops at 0 and does not go to -2.
    manager.mDecShopTokens(5);
    EXPECT_EQ(manager.mGetShopTokens(), 0);
    manager.mAddShopTokens(8);
    manager.mDecShopTokens(5);
    EXPECT_EQ(manager.mGetShopTokens(), 3);

    // The copy handed out shares the profile's product flags.
    clProfileManagerDefs::stShop shop = manager.mGetShopData();
    (*shop.pProduct)[6] = true;
    EXPECT_TRUE(manager.mGetShopPurchaseState(6));
    // The token count is a plain value in the copy, unlike the flags behind pProduct, so this
    // change stays in the copy.
    shop.pTokens = 40;
    EXPECT_EQ(manager.mGetShopTokens(), 3);

    clProfileManagerDefs::stShop other;
    other.pTokens = 11;
    other.pIndex = 2;
    (*other.pProduct)[0] = false;
    (*other.pProduct)[9] = true;
    manager.mSetShopData(other);
    EXPECT_EQ(manager.mGetShopTokens(), 11);
    EXPECT_EQ(manager.mGetShopIndex(), 2);
    EXPECT_FALSE(manager.mGetShopPurchaseState(0));
    // Product 6 was set through the shared flags earlier; mSetShopData replaces the whole set, so
    // it is cleared again.
    EXPECT_FALSE(manager.mGetShopPurchaseState(6));
    EXPECT_TRUE(manager.mGetShopPurchaseState(9));
    (*other.pProduct)[1] = true;
    EXPECT_FALSE(manager.mGetShopPurchaseState(1)) << "set copies the flags in";
}

// One counted call per run: the prompt is due on the 10th and the 20th run, and from the 21st
// counted call on it is off for good.
TEST_F(ProfileStore, RatePromptOverTwentyFiveRuns) {
    std::vector<int> promptedRuns;
    for (int run = 1; run <= 25; ++run) {
        // The count from the previous run arrives here through the saved file.
        clProfileManager& manager = startRun();
        const bool prompted = manager.mGetRate();
        // Call 21 still counts and switches the prompt off; runs 22 to 25 leave the count at 21.
        EXPECT_EQ(manager.pData.pRate.pCount, std::min(run, 21)) << run;
        EXPECT_EQ(onDisk().at(178), uint8_t(manager.pData.pRate.pCount)) << "every count is saved";
        if (!prompted) continue;
        promptedRuns.push_back(run);
        EXPECT_FALSE(manager.mGetRate()) << "once prompted, not again in the same run";
        EXPECT_EQ(manager.pData.pRate.pCount, run);
    }
    EXPECT_EQ(promptedRuns, (std::vector<int>{10, 20}));
    const Bytes file = onDisk();
    EXPECT_EQ(file.at(176), 0) << "disabled";
    EXPECT_EQ(file.at(178), 21) << "no counting once disabled";
}

TEST_F(ProfileStore, RateAnswers) {
    const struct {
        int action;
        // Action 1 switches the prompt off and records a review, 2 switches it off without one,
        // and 0 and 3 leave it on.
        bool enabled, review;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {3, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Without the file the next start makes a new profile, so no answer carries over from the
        // case before.
        std::filesystem::remove(path);
        clProfileManager& manager = startRun();
        // A change made in memory alone. The start wrote a 1 at byte 4, so finding 0 there later
        // proves that mSetRate saved.
        manager.mSetTutorial(false);
        manager.mSetRate(c.action);
        EXPECT_EQ(manager.pData.pRate.pEnabled, c.enabled);
        EXPECT_EQ(manager.mGetRateReview(), c.review);
        EXPECT_EQ(onDisk().at(4), 0) << "saved in every case";
    }
}

// Tokens loaded from an edited file, at the ends of the 32-bit range: every change stops at the
// range's end (or at 0 for a spend) instead of wrapping round.
TEST_F(ProfileStore, TokenArithmeticOnLoadedValuesSaturates) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    // Opposite signs meet inside the range and are exact: kMin + kMax is -1. Spending a negative
    // amount adds, so 5 - kMin would be 2147483653 and stops at kMax, while kMin - 1 ends at the
    // floor of 0.
    const struct {
        int32_t loaded;
        bool add;
        int32_t value, expected;
    } cases[] = {
        {kMax, true, 1, kMax},        {kMax, true, kMax, kMax},       {kMax - 1, true, 1, kMax},
        {kMin, true, -1, kMin},       {kMin, true, kMax, -1},         {kMax, true, kMin, -1},
        {kMin, false, 1, 0},          {kMin, false, kMax, 0},         {kMax, false, kMin, kMax},
        {5, false, kMin, kMax},       {kMax, false, kMax, 0},         {kMax, false, -1, kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loaded) + (c.add ? " + " : " - ") + std::to_string(c.value));
        Bytes file = newProfileFile();
        putInt(file, 157, c.loaded);
        write(file);
        clProfileManager& manager = startRun();
        // Loading takes the stored value as it is, negative ones included; the limits apply when
        // tokens are added or spent.
        ASSERT_EQ(manager.mGetShopTokens(), c.loaded);
        if (c.add)
            manager.mAddShopTokens(c.value);
        else
            manager.mDecShopTokens(c.value);
        EXPECT_EQ(manager.mGetShopTokens(), c.expected);
    }
}

// A rate count at the top of the range: counting stops there and the prompt is switched off, as
// after any count above 20.
TEST_F(ProfileStore, ARateCountAtTheTopOfTheRangeStopsThere) {
    Bytes file = newProfileFile();
    putInt(file, 178, std::numeric_limits<int32_t>::max());
    write(file);
    clProfileManager& manager = startRun();
    EXPECT_FALSE(manager.mGetRate());
    EXPECT_EQ(manager.pData.pRate.pCount, std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(manager.pData.pRate.pEnabled);
    const Bytes saved = onDisk();
    // The largest 32-bit value, lowest byte first. One more count would have wrapped to a negative
    // number.
    EXPECT_EQ(Bytes(saved.begin() + 178, saved.end()), (Bytes{0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(saved.at(176), 0);
}

TEST_F(ProfileStore, AFailedSaveLeavesThePreviousFileWhole) {
    clProfileManager& manager = startRun();
    manager.mSetLevelUnlocked(1);
    ASSERT_TRUE(manager.mSaveData());
    const Bytes before = onDisk();

    manager.mSetLevelUnlocked(2);
    manager.mSetTutorial(false);
    engine::LogCapture log;
    // 100 is less than the file's 182 bytes, so the failure comes partway through the save. It
    // applies to one write: the save at the end of the test works without a reset.
    engine::files::failNextWriteAfter(100);
    EXPECT_FALSE(manager.mSaveData());
    EXPECT_TRUE(log.contains("clProfiles::mSaveData -> Exception: "));
    EXPECT_EQ(onDisk(), before);
    EXPECT_TRUE(manager.mIsLevelUnlocked(2)) << "memory keeps its values";
    EXPECT_FALSE(manager.mGetTutorial());

    // The retry writes both changes that the failed save left in memory, the lock of level 2 at
    // byte 31 and the tutorial flag at byte 4.
    ASSERT_TRUE(manager.mSaveData());
    EXPECT_EQ(onDisk().at(13 + 9 * 2), 0);
    EXPECT_EQ(onDisk().at(4), 0);
}

}  // namespace
