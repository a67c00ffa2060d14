/*
 * Checks how the shared game state is filled in at initialisation and cleared at a reset. The
 * state is static and outlives a test, so the first test restores the defaults before and after
 * its work. The second dirties several fields and expects the reset to put them back, with the
 * level read from the profile manager.
 */
#include "gameplay/PlayFixture.h"

#include "engine/platform/Files.h"
#include "src/persistence/clProfileManager.h"

namespace {

TEST(GameData, LocaleOutsideAndroidStaysEmptyAndIsLogged) {
    clGameData::mRestoreDefaults();
    engine::LogCapture log;
    engine::Log::setQuiet(true);
    clGameData::mInitiate();
    EXPECT_TRUE(log.contains("Country:  Europe: False Language: "));
    // A country already known is looked up in the European list, first match wins.
    clGameData::pLocalization.pCountry = "GI";
    clGameData::mInitiate();
    EXPECT_TRUE(clGameData::pLocalization.pEurope);
    EXPECT_TRUE(log.contains("Country: GI Europe: True Language: "));
    // The flag is still true from GI, so this shows it being worked out anew rather than only ever
    // switched on.
    clGameData::pLocalization.pCountry = "US";
    clGameData::mInitiate();
    EXPECT_FALSE(clGameData::pLocalization.pEurope);
    engine::Log::setQuiet(false);
    clGameData::mRestoreDefaults();
}

class GameDataReset : public PlayFixture {};

TEST_F(GameDataReset, TakesTheLevelFromTheProfileAndClearsTheGame) {
    const std::string dir = (std::filesystem::temp_directory_path() / "gyro-gamedata").string();
    // Emptied before the profile manager is created, so nothing saved by an earlier run is there
    // to be read.
    std::filesystem::remove_all(dir);
    engine::files::setDataDirectory(dir);
    engine::SceneObject* profile = rt.scene().instantiate("Managers/ProfileManager");
    ASSERT_NE(profile, nullptr);
    // The reset reaches the profile through this reference, so it has to be set first.
    clGameRefs::pProfileManager = profile->getComponent<clProfileManager>();
    clGameRefs::pProfileManager->mSetLevel(6);

    clGameData::pProperties.pLevel = 9;  // raised in the shared state alone: lost at the reset
    clGameData::pGame.pStart = clGameData::enGameStart::Tutorial;
    clGameData::pGame.pRunning = true;
    clGameData::pPaused = true;
    clGameData::mReset();
    EXPECT_EQ(clGameData::pProperties.pLevel, 6);
    EXPECT_EQ(clGameData::pProperties.pTime, 30.0f);
    EXPECT_EQ(clGameData::pProperties.pScore, 0);
    EXPECT_EQ(clGameData::pGame.pStart, clGameData::enGameStart::Null);
    EXPECT_FALSE(clGameData::pGame.pRunning);
    EXPECT_FALSE(clGameData::pPaused);
    engine::files::setDataDirectory("");
    std::filesystem::remove_all(dir);
}

}  // namespace
