/*
 * Drives the game's sound manager through loading, playing, pausing, stopping and fading, and
 * checks the sources, ids, switches and settings bytes it leaves behind. Most tests take a manager
 * from a Runtime of their own, load it in three steps and then look straight into its public
 * fields. Entry 0 of pAudio is the music's source and the entries after it are shared by the
 * sounds, the lowest free one first. Time moves only when a test steps the Runtime, so sounds
 * started without a step between them hold successive entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/Content.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/host/Stages.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clGameDefs.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Defs = clGameDefs;

// The test framework builds a new fixture for each test, so the Runtime, the manager's sources and
// the sound ids all start afresh.
class SoundManager : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gyro-sound-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A settings file left by an earlier run would be read in place of the defaults, so the
        // folder is emptied first.
        std::filesystem::remove_all(dir);
        // Has to come before a manager is created, because the manager holds the full path of its
        // settings file from then on.
        engine::files::setDataDirectory(dir.string());
        path = engine::files::dataDirectory() + "sound.dat";
        engine::Log::setQuiet(true);
        // Comes before create(), which asks the scene for the manager by its registered name.
        content::registerAll(rt);
    }
    // The quiet flag and the data directory are not part of the fixture and would carry over into
    // the next test, so both are changed before the folder goes.
    void TearDown() override {
        engine::Log::setQuiet(false);
        engine::files::setDataDirectory("");
        std::filesystem::remove_all(dir);
    }

    // The manager is returned before any loading, for tests that look at the steps themselves.
    // Each call adds another one to the scene, which owns it, so the reference must not outlive
    // rt.
    clSoundManager& create() {
        engine::SceneObject* object = rt.scene().instantiate("Managers/SoundManager");
        EXPECT_NE(object, nullptr);
        return *object->getComponent<clSoundManager>();
    }
    // Created and loaded over the three steps, as the start-up does.
    clSoundManager& loaded() {
        // mLoadAudio does one step a call and returns true from the third on, so two frames pass
        // here.
        clSoundManager& manager = create();
        while (!manager.mLoadAudio()) rt.step(1.0f / 60.0f);
        return manager;
    }
    engine::AudioSource& source(clSoundManager& m, size_t entry) { return *m.pAudio.at(entry).pSource; }
    std::string clipOn(clSoundManager& m, size_t entry) {
        // A source without a clip gives "", which is how the tests recognise one that was stopped.
        const auto& clip = source(m, entry).clip;
        return clip ? clip->name() : "";
    }
    int play(clSoundManager& m, int idx, bool loop = false) {
        // mPlaySound reports through its last argument: the new sound's id, or -1 when nothing was
        // played.
        int id = 0;
        m.mPlaySound(idx, loop, id);
        return id;
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void write(const Bytes& b) { ASSERT_TRUE(engine::files::writeAtomic(path, b)); }
    Bytes onDisk() const { return engine::files::readAll(path).bytes; }

    std::filesystem::path dir;
    std::string path;
    engine::Runtime rt;
};

TEST_F(SoundManager, LoadsInThreeStepsAndWritesTheDefaultSwitches) {
    clSoundManager& manager = create();
    // One source for the music and at least seven for sounds.
    ASSERT_GE(manager.pAudio.size(), 8u) << "enough sources for a win with the score counting up";
    for (const auto& entry : manager.pAudio) {
        // -1 marks an entry never used, or one stopped singly; stopping all sounds at once leaves
        // 0 instead.
        EXPECT_EQ(entry.pID, -1);
        EXPECT_FALSE(entry.pPaused);
    }
    EXPECT_EQ(manager.pFilePath, path);
    manager.mPlaySound(Defs::cSOUND_CLICK_TAP);
    EXPECT_FALSE(manager.mIsSoundPlaying(Defs::cSOUND_CLICK_TAP)) << "no clip before loading";

    // The first step loads the music, the second the sounds and the third the settings, so the
    // file must not exist until the third.
    EXPECT_FALSE(manager.mLoadAudio());
    EXPECT_EQ(manager.pMusicList.size(), 1u);
    EXPECT_FALSE(manager.mLoadAudio());
    ASSERT_EQ(manager.pSoundList.size(), 7u);
    EXPECT_FALSE(engine::files::exists(path));
    EXPECT_TRUE(manager.mLoadAudio());
    // One byte for each switch, music first and then sound.
    EXPECT_EQ(onDisk(), (Bytes{1, 1}));
    // A call after the last step changes nothing and still returns true.
    EXPECT_TRUE(manager.mLoadAudio());
    EXPECT_EQ(manager.pLoadStep, 3);

    // A sound's index is its place in the file-name order of its folder.
    EXPECT_EQ(manager.pSoundList[Defs::cSOUND_CLICK_TAP]->name(), "00_click_tap");
    EXPECT_EQ(manager.pSoundList[Defs::cSOUND_MOVE]->name(), "04_move");
    EXPECT_EQ(manager.pSoundList[Defs::cSOUND_OUT_OF_TIME]->name(), "06_out_of_time");
}

// What the third loading step makes of the settings file found on disk.
TEST_F(SoundManager, ReadsTheSettingsFileItFinds) {
    // A switch whose byte is missing stays on and the load is logged as failed. The music byte is
    // taken before that happens, so a lone 0 still turns the music off. Bytes after the second are
    // ignored.
    const struct {
        const char* what;
        Bytes file;
        bool music, sound, logged;
    } cases[] = {
        {"empty", {}, true, true, true},
        {"one byte 0", {0}, false, true, true},
        {"both off", {0, 0}, false, false, false},
        {"any non-zero byte is on", {7, 0}, true, false, false},
        {"three bytes", {1, 0, 0}, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file must be there before loaded(), whose third step reads it.
        write(c.file);
        engine::LogCapture log;
        clSoundManager& manager = loaded();
        EXPECT_EQ(manager.mGetMusicCapabilities(), c.music);
        EXPECT_EQ(manager.mGetSoundCapabilities(), c.sound);
        // Checked before the direct mLoadData call below, which could log the same text itself.
        EXPECT_EQ(log.contains("clSoundManager::mLoadData -> Exception: "), c.logged);
        EXPECT_EQ(manager.mLoadData(), !c.logged);
        EXPECT_EQ(onDisk(), c.file) << "the file is not rewritten";
    }
}

TEST_F(SoundManager, SwitchesSaveOnlyWhenAskedAndAFailedSaveKeepsTheOldFile) {
    clSoundManager& manager = loaded();
    // The single argument says whether to save, not what the switch becomes: here false turns the
    // music off without saving, and below true turns the sound off and saves. The two-argument
    // form takes the new state and then the save flag.
    manager.mSetMusicCapabilities(false);
    EXPECT_FALSE(manager.mGetMusicCapabilities());
    EXPECT_EQ(onDisk(), (Bytes{1, 1}));
    manager.mSetSoundCapabilities(true);
    EXPECT_FALSE(manager.mGetSoundCapabilities());
    EXPECT_EQ(onDisk(), (Bytes{0, 0}));
    manager.mSetCapabilities(true, false, true);
    EXPECT_EQ(onDisk(), (Bytes{1, 0}));
    // Memory now holds music off and sound on, the reverse of both bytes on disk. Any part of the
    // failed save that reached the file would show.
    manager.mSetSoundCapabilities(true, false);
    manager.mSetMusicCapabilities(false, false);
    EXPECT_EQ(onDisk(), (Bytes{1, 0}));

    engine::LogCapture log;
    engine::files::failNextWriteAfter(1);
    EXPECT_FALSE(manager.mSaveData());
    EXPECT_TRUE(log.contains("clSoundManager::mSaveData -> Exception: "));
    EXPECT_EQ(onDisk(), (Bytes{1, 0}));
    // A failed save does not roll the switches back: memory keeps the new state while the file
    // keeps the old.
    EXPECT_FALSE(manager.mGetMusicCapabilities());
    EXPECT_TRUE(manager.mGetSoundCapabilities());
}

TEST_F(SoundManager, SoundIdsCountSuccessfulPlaysFromOne) {
    clSoundManager& manager = loaded();
    EXPECT_EQ(play(manager, -1), -1);
    // There are seven sounds, so 7 is the first index past the end.
    EXPECT_EQ(play(manager, 7), -1);
    EXPECT_EQ(play(manager, Defs::cSOUND_START), 1);
    EXPECT_EQ(manager.pAudio[1].pID, 1);
    EXPECT_EQ(clipOn(manager, 1), "03_start");
    manager.mSetSoundCapabilities(false, false);
    EXPECT_EQ(play(manager, Defs::cSOUND_MOVE), -1) << "sound switched off";
    manager.mSetSoundCapabilities(true, false);
    // The three refused plays used up no id, so this one follows directly on 1.
    EXPECT_EQ(play(manager, Defs::cSOUND_MOVE), 2);
    manager.mPlaySound(std::string("02_goal"));
    manager.mPlaySound(std::string("no such clip"));
    EXPECT_EQ(manager.pAudio[3].pID, 3);
    EXPECT_EQ(clipOn(manager, 3), "02_goal");
    EXPECT_EQ(manager.pSoundID, 3);
}

TEST_F(SoundManager, AFinishedSoundFreesItsSource) {
    // This test waits for a sound to run out by itself, where the others that step the Runtime use
    // looped clips.
    engine::installStages(rt, {});
    clSoundManager& manager = loaded();
    const int tap = play(manager, Defs::cSOUND_CLICK_TAP);
    play(manager, Defs::cSOUND_GOAL);
    EXPECT_TRUE(manager.mIsSoundPlaying(Defs::cSOUND_CLICK_TAP, tap));
    // A tap lasts 0.15 seconds at most and the goal at least 0.6, so this step ends one and not
    // the other.
    rt.step(0.2f);
    EXPECT_FALSE(manager.mIsSoundPlaying(Defs::cSOUND_CLICK_TAP)) << "a tap is over in a fifth of a second";
    EXPECT_TRUE(manager.mIsSoundPlaying(Defs::cSOUND_GOAL));
    // The id goes on to 3 although source 1 is used again: ids count plays, not sources.
    EXPECT_EQ(play(manager, Defs::cSOUND_MOVE), 3);
    EXPECT_EQ(clipOn(manager, 1), "04_move");
}

TEST_F(SoundManager, WithEverySourceBusyAPlayFailsAndInterruptsNothing) {
    clSoundManager& manager = loaded();
    // Entry 0 is left out, as it belongs to the music. The sounds loop so that none ends and frees
    // its source.
    const size_t pool = manager.pAudio.size() - 1;
    for (size_t i = 0; i < pool; ++i) EXPECT_EQ(play(manager, Defs::cSOUND_POINTS, true), int(i + 1));
    engine::LogCapture log;
    // A different clip from the ones playing, so a source taken over would show in its clip name.
    EXPECT_EQ(play(manager, Defs::cSOUND_GOAL), -1);
    EXPECT_EQ(log.count("SoundManager: Need More AudioSource!!!"), 1);
    for (size_t i = 1; i <= pool; ++i) {
        EXPECT_TRUE(source(manager, i).isPlaying()) << i;
        EXPECT_EQ(clipOn(manager, i), "05_points");
    }
    EXPECT_EQ(clipOn(manager, 0), "") << "never on the music source";
}

TEST_F(SoundManager, AClickWhilePausedTakesOverAPausedSource) {
    clSoundManager& manager = loaded();
    manager.mPlayMusic(Defs::cMUSIC_DEFAULT, true, 0);
    // These two take entries 1 and 2, both looped so that only the pause can silence them.
    play(manager, Defs::cSOUND_OUT_OF_TIME, true);
    play(manager, Defs::cSOUND_MOVE, true);
    manager.mPause(true);
    EXPECT_FALSE(manager.mIsMusicPlaying());
    EXPECT_TRUE(manager.pAudio[0].pPaused);
    EXPECT_TRUE(manager.pAudio[2].pPaused);

    manager.mPlaySound(Defs::cSOUND_CLICK_TAP);
    // Entry 1 is chosen although later entries are idle: a paused source counts as free.
    EXPECT_EQ(clipOn(manager, 1), "00_click_tap");
    // The flag must go with the old sound, since it marks what mPause(false) has to resume.
    EXPECT_FALSE(manager.pAudio[1].pPaused);
    EXPECT_EQ(manager.pAudio[1].pID, 3);

    manager.mPause(false);
    EXPECT_TRUE(manager.mIsMusicPlaying());
    EXPECT_TRUE(manager.mIsSoundPlaying(Defs::cSOUND_MOVE));
    EXPECT_FALSE(manager.mIsSoundPlaying(Defs::cSOUND_OUT_OF_TIME)) << "the old sound is lost";
    EXPECT_FALSE(manager.pAudio[2].pPaused);
}

TEST_F(SoundManager, VolumeInPercentOfTheSoundVolume) {
    clSoundManager& manager = loaded();
    manager.mSetSoundVolume(0.8f);
    const struct {
        // The percentage is held between 0 and 100 and then scales the sound volume: 50 gives 0.5
        // * 0.8 = 0.4, and 150 gives no more than 0.8.
        float percent, volume;
    } cases[] = {{150.0f, 0.8f}, {100.0f, 0.8f}, {50.0f, 0.4f}, {0.0f, 0.0f}, {-5.0f, 0.0f}};
    // Earlier plays are still sounding, so each case lands on the next entry, 1 to 5.
    size_t entry = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        manager.mPlaySound(Defs::cSOUND_POINTS, 0.0f, c.percent);
        EXPECT_FLOAT_EQ(source(manager, entry).volume(), c.volume);
        EXPECT_FALSE(source(manager, entry).loop);
        ++entry;
    }
}

TEST_F(SoundManager, SoundVolumes) {
    clSoundManager& manager = loaded();
    play(manager, Defs::cSOUND_GOAL, true);
    play(manager, Defs::cSOUND_MOVE, true);
    manager.mSetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(source(manager, 1).volume(), 0.5f);
    EXPECT_FLOAT_EQ(source(manager, 5).volume(), 0.5f) << "idle sources too";
    manager.mSetSoundVolume(Defs::cSOUND_MOVE, 0.7f);
    // The smaller of 0.7 and the general 0.5 is used.
    EXPECT_FLOAT_EQ(source(manager, 2).volume(), 0.5f) << "never above the sound volume";
    manager.mSetSoundVolume(Defs::cSOUND_MOVE, 0.2f);
    EXPECT_FLOAT_EQ(source(manager, 2).volume(), 0.2f);
    EXPECT_FLOAT_EQ(source(manager, 1).volume(), 0.5f);
    manager.mPlaySound(Defs::cSOUND_DEATH);
    // A new play starts from the general volume; the 0.2 set for one sound does not carry over to
    // another.
    EXPECT_FLOAT_EQ(source(manager, 3).volume(), 0.5f);
}

TEST_F(SoundManager, Music) {
    clSoundManager& manager = loaded();
    EXPECT_FLOAT_EQ(manager.mGetMusicVolume(), 0.0f) << "no clip held";
    EXPECT_FLOAT_EQ(manager.mGetMusicPlayingTime(), 0.0f);
    manager.mSetMusicVolume(0.6f);
    // The last argument is the starting position in samples, read back below through timeSamples.
    manager.mPlayMusic("00_calm_orbit", true, 44100);
    EXPECT_TRUE(manager.mIsMusicPlaying("00_calm_orbit"));
    EXPECT_FALSE(manager.mIsMusicPlaying("other"));
    EXPECT_TRUE(source(manager, 0).loop);
    EXPECT_FLOAT_EQ(manager.mGetMusicVolume(), 0.6f);
    EXPECT_EQ(source(manager, 0).timeSamples(), 44100);

    manager.mSetMusicCapabilities(false, false);
    manager.mPlayMusic(Defs::cMUSIC_DEFAULT, false, 0);
    EXPECT_TRUE(manager.mIsMusicPlaying()) << "switched off: what plays goes on";
    // The refused call asked for no loop, so a loop still set shows that it did not touch the
    // source.
    EXPECT_TRUE(source(manager, 0).loop);

    // A call that names a clip acts only if the source holds that clip; without a name it acts on
    // whatever is there.
    manager.mPauseMusic("other", true);
    EXPECT_TRUE(manager.mIsMusicPlaying());
    manager.mPauseMusic("00_calm_orbit", true);
    EXPECT_FALSE(manager.mIsMusicPlaying());
    manager.mPauseMusic(false);
    EXPECT_TRUE(manager.mIsMusicPlaying());

    manager.mStopMusic("other");
    EXPECT_TRUE(manager.mIsMusicPlaying());
    manager.mStopMusic();
    EXPECT_FALSE(manager.mIsMusicPlaying());
    EXPECT_EQ(clipOn(manager, 0), "");

    manager.mSetMusicCapabilities(true, false);
    manager.mPlayMusic(Defs::cMUSIC_DEFAULT, true, 0);
    manager.mPause(true);
    // Loop and position both differ from the paused play, so the checks below can tell a fresh
    // start from a resume.
    manager.mPlayMusic(Defs::cMUSIC_DEFAULT, false, 2000);
    EXPECT_TRUE(manager.mIsMusicPlaying()) << "a paused music is replaced";
    EXPECT_FALSE(manager.pAudio[0].pPaused);
    EXPECT_EQ(source(manager, 0).timeSamples(), 2000);
    EXPECT_FALSE(source(manager, 0).loop);
    manager.mStopMusic();

    // With an entry number in front, only that source changes, even one that belongs to the
    // sounds.
    manager.mSetMusicVolume(3, 0.3f);
    EXPECT_FLOAT_EQ(source(manager, 3).volume(), 0.3f);
    EXPECT_FLOAT_EQ(manager.pCapabilities.pMusic.pVolume, 0.6f) << "the per-entry form stores nothing";
}

TEST_F(SoundManager, StoppingByIndexAndById) {
    clSoundManager& manager = loaded();
    // The ids are 1, 2 and 3 on entries 1, 2 and 3.
    const int first = play(manager, Defs::cSOUND_MOVE, true);
    const int second = play(manager, Defs::cSOUND_MOVE, true);
    const int goal = play(manager, Defs::cSOUND_GOAL, true);
    EXPECT_TRUE(manager.mIsSoundPlaying(Defs::cSOUND_MOVE, second));
    // When asking, clip and id must both match: the goal's id does not answer for a move. Stopping
    // is different, as shown below.
    EXPECT_FALSE(manager.mIsSoundPlaying(Defs::cSOUND_MOVE, goal));

    manager.mStopSound(Defs::cSOUND_MOVE);
    EXPECT_EQ(clipOn(manager, 1), "") << "the lower-numbered source only";
    EXPECT_EQ(manager.pAudio[1].pID, -1);
    EXPECT_EQ(clipOn(manager, 2), "04_move");
    EXPECT_FALSE(manager.mIsSoundPlaying(Defs::cSOUND_MOVE, first));
    EXPECT_TRUE(manager.mIsSoundPlaying(Defs::cSOUND_MOVE));

    manager.mStopSound(Defs::cSOUND_MOVE, goal);
    EXPECT_EQ(clipOn(manager, 3), "") << "the id decides, whatever the clip";
    EXPECT_EQ(clipOn(manager, 2), "04_move");

    manager.mPlayMusic(Defs::cMUSIC_DEFAULT, true, 0);
    // Takes entry 1, freed above, so the stop that follows has two sounds to end.
    play(manager, Defs::cSOUND_DEATH);
    manager.mStopSound();
    EXPECT_EQ(manager.pAudio[2].pID, 0);
    EXPECT_EQ(clipOn(manager, 2), "");
    EXPECT_TRUE(manager.mIsMusicPlaying()) << "the music is not a sound";
    // Unlike mStopSound, this ends the music as well.
    manager.mReset();
    EXPECT_EQ(clipOn(manager, 0), "");
    EXPECT_EQ(manager.pAudio[0].pID, 0);
}

TEST_F(SoundManager, FadingTheMusicOut) {
    clSoundManager& manager = loaded();
    manager.mPlayMusic(Defs::cMUSIC_DEFAULT, true, 0);
    // Every 0.5 seconds the volume drops by 0.25. Index 0 means the music here.
    manager.mSoundFader(0, 0.5f, 0.25f);
    std::vector<float> volumes;
    // Each wait is two steps of 0.25 seconds: halfway the volume must be unchanged, and at the end
    // one drop lower. Four drops take it from 1 to 0.
    for (int wait = 0; wait < 4; ++wait) {
        rt.step(0.25f);
        EXPECT_FLOAT_EQ(manager.mGetMusicVolume(), 1.0f - 0.25f * float(wait)) << "between waits";
        rt.step(0.25f);
        volumes.push_back(manager.mGetMusicVolume());
    }
    EXPECT_EQ(volumes, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    // On reaching zero the fade also stops the source and lets go of its clip, then leaves no task
    // behind.
    EXPECT_EQ(clipOn(manager, 0), "");
    EXPECT_FALSE(manager.mIsMusicPlaying());
    EXPECT_EQ(rt.pendingTaskCount(), 0u);
}

TEST_F(SoundManager, AFadeWaitsInGameTimeAndOneOfNothingNeverEnds) {
    clSoundManager& manager = loaded();
    manager.mPlayMusic(Defs::cMUSIC_DEFAULT, true, 0);
    manager.mSoundFader(0, 0.5f, 0.0f);
    // With game time standing still, 2.5 seconds of steps must not finish the 0.5 second wait.
    engine::Time::setTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) rt.step(0.25f);
    EXPECT_EQ(rt.pendingTaskCount(), 1u);
    // The scale is set through a static call and not on rt, so it is put back before going on.
    engine::Time::setTimeScale(1.0f);
    // Ten seconds, or twenty waits, each taking 0 off the volume, so the end at zero is never
    // reached.
    for (int i = 0; i < 40; ++i) rt.step(0.25f);
    EXPECT_FLOAT_EQ(manager.mGetMusicVolume(), 1.0f);
    EXPECT_EQ(rt.pendingTaskCount(), 1u) << "renews itself for ever";
    manager.mStopMusic();
    // 0.75 seconds is longer than one wait, so the task wakes at least once and finds the clip
    // gone.
    for (int i = 0; i < 3; ++i) rt.step(0.25f);
    EXPECT_EQ(rt.pendingTaskCount(), 0u) << "ends once the clip is gone";
}

TEST_F(SoundManager, FadingASoundFadesEverySourcePlayingIt) {
    clSoundManager& manager = loaded();
    play(manager, Defs::cSOUND_GOAL, true);
    play(manager, Defs::cSOUND_MOVE, true);
    play(manager, Defs::cSOUND_GOAL, true);
    // The first drop leaves 1 - 0.6 = 0.4. The second would pass below zero, so the volume stops
    // at 0 and the source is released.
    manager.mSoundFader(Defs::cSOUND_GOAL, 0.25f, 0.6f);
    rt.step(0.25f);
    EXPECT_FLOAT_EQ(source(manager, 1).volume(), 0.4f);
    EXPECT_FLOAT_EQ(source(manager, 3).volume(), 0.4f);
    EXPECT_FLOAT_EQ(source(manager, 2).volume(), 1.0f);
    rt.step(0.25f);
    EXPECT_EQ(clipOn(manager, 1), "");
    EXPECT_EQ(clipOn(manager, 3), "");
    EXPECT_EQ(clipOn(manager, 2), "04_move");
    EXPECT_FLOAT_EQ(source(manager, 1).volume(), 0.0f) << "kept until the next play sets one";
    manager.mPlaySound(Defs::cSOUND_DEATH);
    // Entry 1 was left at volume 0, so a play has to set the volume itself or the new sound would
    // be silent.
    EXPECT_FLOAT_EQ(source(manager, 1).volume(), 1.0f);
}

}  // namespace

namespace {

// The game's sounds with 01_death.wav unreadable: the death is silent and every other event
// still plays its own sound.
TEST_F(SoundManager, AnUnreadableSoundKeepsItsPlaceAndStaysSilent) {
    // The damage is done to a copy, so the real assets stay whole for other tests.
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy(engine::Resources::assetsDirectory(), assets, std::filesystem::copy_options::recursive);
    // 20 bytes hold the 12-byte RIFF header and the start of the first chunk, but none of its
    // content.
    std::filesystem::resize_file(assets / "Sounds" / "01_death.wav", 20);  // cut inside its header
    engine::Resources::setAssetsDirectory(assets.string());
    engine::LogCapture log;
    clSoundManager& manager = loaded();
    // Only loading needs the copied folder, so the setting is changed again before the checks.
    engine::Resources::setAssetsDirectory("");

    ASSERT_EQ(manager.pSoundList.size(), 7u);
    // The unreadable clip stays in the list under its name. Were it dropped, every later sound
    // would move down by one and the goal's index would play the start sound.
    EXPECT_EQ(manager.pSoundList[Defs::cSOUND_DEATH]->name(), "01_death");
    EXPECT_EQ(manager.pSoundList[Defs::cSOUND_GOAL]->name(), "02_goal");
    EXPECT_EQ(manager.pSoundList[Defs::cSOUND_OUT_OF_TIME]->name(), "06_out_of_time");
    EXPECT_EQ(log.count("01_death.wav"), 1);

    manager.mPlaySound(Defs::cSOUND_DEATH);
    EXPECT_FALSE(manager.mIsSoundPlaying(Defs::cSOUND_DEATH));
    manager.mPlaySound(Defs::cSOUND_GOAL);
    EXPECT_TRUE(manager.mIsSoundPlaying(Defs::cSOUND_GOAL));
    EXPECT_EQ(clipOn(manager, 1), "02_goal") << "the silent death left its source free";
}

TEST(SoundManagerWithoutSources, SaysSoAndPlaysNothing) {
    engine::Runtime rt;
    engine::LogCapture log;
    engine::Log::setQuiet(true);
    engine::SceneObject& object = rt.scene().create("SoundManager");
    // Added to a bare object and not made by the scene's registered one, so it has no sources. The
    // clip lists are filled by hand, leaving the sources as the only thing absent.
    clSoundManager& manager = object.addComponent<clSoundManager>();
    manager.pMusicList = engine::AudioClip::loadFolder("Musics");
    manager.pSoundList = engine::AudioClip::loadFolder("Sounds");
    manager.mPlayMusic(clGameDefs::cMUSIC_DEFAULT, true, 0);
    manager.mPlaySound(clGameDefs::cSOUND_START);
    // The fade, the pause and the reset must each cope with an empty pAudio, where even the
    // music's entry 0 does not exist.
    manager.mSoundFader(0, 0.1f, 0.5f);
    manager.mPause(true);
    manager.mReset();
    engine::Log::setQuiet(false);
    EXPECT_TRUE(log.contains("WARNING: SoundManager has no audio source"));
    EXPECT_TRUE(log.contains("SoundManager: Need More AudioSource!!!"));
    EXPECT_FALSE(manager.mIsMusicPlaying());
    EXPECT_FLOAT_EQ(manager.mGetMusicVolume(), 0.0f);
}

}  // namespace
