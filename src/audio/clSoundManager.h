#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "src/audio/clSoundManagerDefs.h"

// Plays the music and the sound effects through the audio sources on its scene object and keeps
// the player's two switches in sound.dat. Entry 0 of the source table is the music source; the
// others are a pool for the effects.
class clSoundManager : public engine::Behaviour {
public:
    struct stAudioSource {
        int32_t pID = -1;
        bool pPaused = false;
        engine::Ref<engine::AudioSource> pSource;
    };

    static constexpr int32_t cLOAD_AUDIO_STEP_COUNT = 3;

    int32_t pSoundID = 0;
    std::string pFilePath;
    clSoundManagerDefs::stCapabilities pCapabilities{true, 1.0f};
    std::vector<stAudioSource> pAudio;
    std::vector<std::shared_ptr<engine::AudioClip>> pMusicList;
    std::vector<std::shared_ptr<engine::AudioClip>> pSoundList;
    int32_t pLoadStep = 0;

    void onCreate() override;

    // One loading step per call (music, sounds, settings); true once all three are done.
    bool mLoadAudio();
    bool mLoadData();
    bool mSaveData();

    void mPlayMusic(int aIdx, bool aLoop, int aTimeSamples);
    void mPlayMusic(const std::string& aName, bool aLoop, int aTimeSamples);
    void mStopMusic();
    void mStopMusic(const std::string& aName);
    void mPauseMusic(bool aPause);
    void mPauseMusic(const std::string& aName, bool aPause);
    bool mIsMusicPlaying() const;
    bool mIsMusicPlaying(const std::string& aName) const;
    float mGetMusicPlayingTime() const;
    void mSetMusicVolume(float aVolume);
    void mSetMusicVolume(int aIdx, float aVolume);
    float mGetMusicVolume() const;

    void mPlaySound(int aIdx);
    void mPlaySound(int aIdx, bool aLoop);
    void mPlaySound(int aIdx, float aDelay);
    // `aVolume` in percent of the sound volume; above 100 counts as 100, 0 or less is silent.
    void mPlaySound(int aIdx, float aDelay, float aVolume);
    void mPlaySound(const std::string& aName);
    void mPlaySound(int aIdx, bool aLoop, int& aSoundID);
    void mStopSound(int aIdx);
    void mStopSound(int aIdx, int aSoundID);
    void mStopSound();
    void mPauseSound(bool aPause);
    void mPause(bool aPause);
    bool mIsSoundPlaying(int aIdx) const;
    bool mIsSoundPlaying(int aIdx, int aSoundID) const;
    void mSetSoundVolume(float aVolume);
    void mSetSoundVolume(int aIdx, float aVolume);
    // Lowers the volume by `aAmount` every `aFrequency` seconds of game time until silent, then
    // stops. Index 0 is the music source; any other index fades every source playing that sound.
    void mSoundFader(int aIdx, float aFrequency, float aAmount);
    void mReset();

    void mSetCapabilities(bool aCanPlayMusic, bool aCanPlaySound, bool aSaveData);
    void mSetMusicCapabilities(bool aSaveData);
    void mSetMusicCapabilities(bool aCanPlayMusic, bool aSaveData);
    bool mGetMusicCapabilities() const;
    void mSetSoundCapabilities(bool aSaveData);
    void mSetSoundCapabilities(bool aCanPlaySound, bool aSaveData);
    bool mGetSoundCapabilities() const;

private:
    int32_t mPlaySound(int aIdx, bool aLoop, float aDelay, float aVolume);
    void mStopSound(const std::string& aName, int aSoundID);
    void mFader(int aIdx, float aFrequency, float aAmount);

    engine::AudioSource* mMusicSource() const;
    std::string mSoundName(int aIdx) const;
    void mPauseEntry(stAudioSource& aEntry, bool aPause);
    static void mClearEntry(stAudioSource& aEntry, int32_t aID);
    static bool mHoldsClip(const stAudioSource& aEntry);
    static bool mHoldsClipNamed(const stAudioSource& aEntry, const std::string& aName);
    static int mIndexOf(const std::vector<std::shared_ptr<engine::AudioClip>>& aList, const std::string& aName);
};
