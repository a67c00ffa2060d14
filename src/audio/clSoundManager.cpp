/*
 * Plays music on one audio source and effects on the rest, and stores the two on/off switches in a
 * small file. onCreate must run first, as it fills the source table and sets the file path;
 * mLoadAudio is then called until it returns true, and until the clip lists are filled the play
 * calls find nothing to start. Names are turned into list indices, and playing puts a clip on a
 * source. A source that holds a clip counts as in use for the stop, pause and fade calls, which is
 * why stopping also removes the clip.
 */
#include "src/audio/clSoundManager.h"

#include <algorithm>
#include <array>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "src/core/clAuxFunctions.h"

void clSoundManager::onCreate() {
    pAudio.clear();
    // The order of the components matters: the first source found becomes entry 0, the music
    // source, and with a single source there is no pool for effects.
    for (engine::AudioSource* source : sceneObject().getComponents<engine::AudioSource>())
        pAudio.push_back({-1, false, engine::Ref<engine::AudioSource>(source)});
    if (pAudio.empty()) engine::log("WARNING: SoundManager has no audio source; music and sounds stay silent");
    pFilePath = clAuxFunctions::mGetApplicationSavePath() + clSoundManagerDefs::cSOUND_DATA_FILENAME;
    pCapabilities = clSoundManagerDefs::stCapabilities(true, 1.0f);
}

// The step counter advances on every call, so the third call is the first to return true; later
// calls return at once and load nothing again.
bool clSoundManager::mLoadAudio() {
    if (pLoadStep >= cLOAD_AUDIO_STEP_COUNT) return true;
    switch (pLoadStep) {
    case 0: pMusicList = engine::AudioClip::loadFolder("Musics"); break;
    case 1: pSoundList = engine::AudioClip::loadFolder("Sounds"); break;
    default:
        // On a first run the file is written with the current switches. The result of either call
        // is not used, so a failed read or write does not hold up loading and the switches in
        // memory stay in force.
        if (engine::files::exists(pFilePath))
            mLoadData();
        else
            mSaveData();
        break;
    }
    ++pLoadStep;
    return pLoadStep >= cLOAD_AUDIO_STEP_COUNT;
}

bool clSoundManager::mLoadData() {
    // The two switch bytes; whatever follows them is never read.
    const engine::files::ReadResult file = engine::files::readAll(pFilePath, 2);
    std::string failure = file.error;
    if (file.ok) {
        // Each switch takes effect as soon as its byte is read, so a short file keeps what it has.
        if (file.bytes.size() >= 1) pCapabilities.pMusic.pCanPlay = file.bytes[0] != 0;
        // With a one-byte file the music switch is already set here, the sound switch keeps its
        // earlier value, and the call logs the short length and returns false.
        if (file.bytes.size() >= 2) pCapabilities.pSound.pCanPlay = file.bytes[1] != 0;
        if (file.bytes.size() >= 2) return true;
        failure = pFilePath + " ends after " + std::to_string(file.bytes.size()) + " of 2 bytes";
    }
    engine::log("clSoundManager::mLoadData -> Exception: " + failure);
    return false;
}

bool clSoundManager::mSaveData() {
    // The byte order, music then sound, must match mLoadData. The volumes are not stored, so they
    // start at 1.0 again after onCreate.
    const std::array<uint8_t, 2> bytes{uint8_t(pCapabilities.pMusic.pCanPlay ? 1 : 0),
                                       uint8_t(pCapabilities.pSound.pCanPlay ? 1 : 0)};
    std::string error;
    // Another instance of the program holds the data directory: said once, at the start.
    if (!engine::files::saving()) return false;
    if (engine::files::writeAtomic(pFilePath, bytes, &error)) return true;
    engine::log("clSoundManager::mSaveData -> Exception: " + error);
    return false;
}

void clSoundManager::mPlayMusic(int aIdx, bool aLoop, int aTimeSamples) {
    engine::AudioSource* source = mMusicSource();
    // All refusals come before the source is touched, so an unknown name (index -1), a bad index
    // or a switched-off music leaves the current clip playing.
    if (!source || aIdx < 0 || !pCapabilities.pMusic.pCanPlay || aIdx >= int(pMusicList.size())) return;
    // A paused clip is replaced as well; stopping it first lets the new play start at aTimeSamples.
    source->stop();
    // A pause mark left from the previous clip would make a later mPauseMusic(false) unpause a
    // source that was never paused for this one.
    pAudio[0].pPaused = false;
    source->clip = pMusicList[size_t(aIdx)];
    source->loop = aLoop;
    source->setVolume(pCapabilities.pMusic.pVolume);
    source->setTimeSamples(aTimeSamples);
    source->play();
}

void clSoundManager::mPlayMusic(const std::string& aName, bool aLoop, int aTimeSamples) {
    mPlayMusic(mIndexOf(pMusicList, aName), aLoop, aTimeSamples);
}

void clSoundManager::mStopMusic() {
    engine::AudioSource* source = mMusicSource();
    if (!source || !source->clip) return;
    source->stop();
    // Without this, mPauseMusic and the calls that look for a clip by name would still find the
    // stopped music.
    source->clip = nullptr;
}

void clSoundManager::mStopMusic(const std::string& aName) {
    if (!pAudio.empty() && mHoldsClipNamed(pAudio[0], aName)) mStopMusic();
}

void clSoundManager::mPauseMusic(bool aPause) {
    if (!pAudio.empty()) mPauseEntry(pAudio[0], aPause);
}

void clSoundManager::mPauseMusic(const std::string& aName, bool aPause) {
    if (!pAudio.empty() && mHoldsClipNamed(pAudio[0], aName)) mPauseEntry(pAudio[0], aPause);
}

bool clSoundManager::mIsMusicPlaying() const {
    const engine::AudioSource* source = mMusicSource();
    return source && source->clip && source->isPlaying();
}

bool clSoundManager::mIsMusicPlaying(const std::string& aName) const {
    // The order of the two tests matters: a true mIsMusicPlaying proves that entry 0 exists, so
    // the table can be indexed.
    return mIsMusicPlaying() && mHoldsClipNamed(pAudio[0], aName);
}

float clSoundManager::mGetMusicPlayingTime() const {
    return mIsMusicPlaying() ? mMusicSource()->time() : 0.0f;
}

// The volume is kept even when there is no source, because mPlayMusic applies the stored value at
// every start.
void clSoundManager::mSetMusicVolume(float aVolume) {
    pCapabilities.pMusic.pVolume = aVolume;
    if (engine::AudioSource* source = mMusicSource()) source->setVolume(aVolume);
}

// Here aIdx is a position in the source table, not in the music list. The value is not stored, so
// on entry 0 it lasts until the next mPlayMusic sets the stored volume again.
void clSoundManager::mSetMusicVolume(int aIdx, float aVolume) {
    if (aIdx < 0 || aIdx >= int(pAudio.size())) return;
    if (engine::AudioSource* source = pAudio[size_t(aIdx)].pSource.get()) source->setVolume(aVolume);
}

float clSoundManager::mGetMusicVolume() const {
    const engine::AudioSource* source = mMusicSource();
    // Without a clip the answer is 0, whatever volume is stored.
    return source && source->clip ? source->volume() : 0.0f;
}

// Takes the first pool source that is not playing and returns a new ID for this one play, or -1
// when nothing was started. The public overloads all end here.
int32_t clSoundManager::mPlaySound(int aIdx, bool aLoop, float aDelay, float aVolume) {
    if (aIdx < 0 || !pCapabilities.pSound.pCanPlay || aIdx >= int(pSoundList.size())) return -1;
    for (size_t i = 1; i < pAudio.size(); ++i) {
        engine::AudioSource* source = pAudio[i].pSource.get();
        // A source held paused is not playing: it is taken over and its sound is lost.
        if (!source || source->isPlaying()) continue;
        // IDs count up from 1, so the -1 and 0 written when an entry is stopped do not match a
        // play handed out here. A reused source gets a new ID, which keeps an old ID from stopping
        // the new sound.
        pAudio[i].pID = ++pSoundID;
        pAudio[i].pPaused = false;
        source->clip = pSoundList[size_t(aIdx)];
        source->loop = aLoop;
        source->setVolume(aVolume);
        if (aDelay > 0.0f)
            source->playDelayed(aDelay);
        else
            source->play();
        return pAudio[i].pID;
    }
    engine::log("SoundManager: Need More AudioSource!!!");
    return -1;
}

void clSoundManager::mPlaySound(int aIdx) { mPlaySound(aIdx, false, 0.0f, pCapabilities.pSound.pVolume); }

void clSoundManager::mPlaySound(int aIdx, bool aLoop) {
    mPlaySound(aIdx, aLoop, 0.0f, pCapabilities.pSound.pVolume);
}

void clSoundManager::mPlaySound(int aIdx, float aDelay) {
    mPlaySound(aIdx, false, aDelay, pCapabilities.pSound.pVolume);
}

void clSoundManager::mPlaySound(int aIdx, float aDelay, float aVolume) {
    // With a sound volume of 0.8, a request of 50 gives 50 x 0.8 / 100 = 0.4, and 150 is capped to
    // give 0.8.
    const float volume = aVolume <= 0.0f ? 0.0f : std::min(aVolume, 100.0f) * pCapabilities.pSound.pVolume / 100.0f;
    mPlaySound(aIdx, false, aDelay, volume);
}

void clSoundManager::mPlaySound(const std::string& aName) { mPlaySound(mIndexOf(pSoundList, aName)); }

// The ID lets a caller single out one of several plays of the same sound later; it is -1 if the
// sound was not started.
void clSoundManager::mPlaySound(int aIdx, bool aLoop, int& aSoundID) {
    aSoundID = mPlaySound(aIdx, aLoop, 0.0f, pCapabilities.pSound.pVolume);
}

// Stops at most one source: the first match in the pool. If the same sound plays three times,
// stopping it by name takes three calls.
void clSoundManager::mStopSound(const std::string& aName, int aSoundID) {
    for (size_t i = 1; i < pAudio.size(); ++i) {
        stAudioSource& entry = pAudio[i];
        if (!mHoldsClip(entry)) continue;
        // A negative aSoundID selects by clip name; otherwise the ID alone decides and the name is
        // not looked at.
        const bool match = aSoundID < 0 ? entry.pSource->clip->name() == aName : entry.pID == aSoundID;
        if (!match) continue;
        entry.pID = -1;
        entry.pSource->stop();
        entry.pSource->clip = nullptr;
        return;
    }
}

void clSoundManager::mStopSound(int aIdx) { mStopSound(mSoundName(aIdx), -1); }

void clSoundManager::mStopSound(int aIdx, int aSoundID) { mStopSound(mSoundName(aIdx), aSoundID); }

// Stops the whole pool but leaves the music at entry 0 alone.
void clSoundManager::mStopSound() {
    for (size_t i = 1; i < pAudio.size(); ++i)
        if (mHoldsClip(pAudio[i])) mClearEntry(pAudio[i], 0);
}

void clSoundManager::mPauseSound(bool aPause) {
    for (size_t i = 1; i < pAudio.size(); ++i) mPauseEntry(pAudio[i], aPause);
}

void clSoundManager::mPause(bool aPause) {
    mPauseMusic(aPause);
    mPauseSound(aPause);
}

bool clSoundManager::mIsSoundPlaying(int aIdx) const {
    const std::string name = mSoundName(aIdx);
    // Clips are removed by the stop calls, not when a sound runs out, so finding the clip is not
    // enough and the source itself is asked.
    for (size_t i = 1; i < pAudio.size(); ++i)
        if (mHoldsClipNamed(pAudio[i], name)) return pAudio[i].pSource->isPlaying();
    return false;
}

bool clSoundManager::mIsSoundPlaying(int aIdx, int aSoundID) const {
    const std::string name = mSoundName(aIdx);
    // Both the clip and the ID must match here, while mStopSound goes by the ID alone.
    for (size_t i = 1; i < pAudio.size(); ++i)
        if (mHoldsClipNamed(pAudio[i], name) && pAudio[i].pID == aSoundID) return pAudio[i].pSource->isPlaying();
    return false;
}

void clSoundManager::mSetSoundVolume(float aVolume) {
    pCapabilities.pSound.pVolume = aVolume;
    // This overrides volumes given to single plays: an effect started at 0.4 goes to aVolume like
    // the others.
    for (size_t i = 1; i < pAudio.size(); ++i)
        if (engine::AudioSource* source = pAudio[i].pSource.get()) source->setVolume(aVolume);
}

void clSoundManager::mSetSoundVolume(int aIdx, float aVolume) {
    // The general sound volume is the ceiling: with 0.5 stored, a request for 0.7 is ignored, not
    // lowered to 0.5.
    if (aVolume > pCapabilities.pSound.pVolume) return;
    const std::string name = mSoundName(aIdx);
    for (size_t i = 1; i < pAudio.size(); ++i)
        if (mHoldsClipNamed(pAudio[i], name)) pAudio[i].pSource->setVolume(aVolume);
}

void clSoundManager::mSoundFader(int aIdx, float aFrequency, float aAmount) {
    if (aIdx == 0) {
        if (!pAudio.empty() && mHoldsClip(pAudio[0])) mFader(0, aFrequency, aAmount);
        return;
    }
    const std::string name = mSoundName(aIdx);
    // The loop position is handed on because mFader works on the source table, not on the sound
    // list.
    for (size_t i = 1; i < pAudio.size(); ++i)
        if (mHoldsClipNamed(pAudio[i], name)) mFader(int(i), aFrequency, aAmount);
}

// Each step schedules the next, and the first drop comes only after aFrequency has passed. From
// volume 1.0 with aAmount 0.25 the steps leave 0.75, 0.5, 0.25 and 0, and the fourth stops the
// source. aAmount must be positive: otherwise an audible source never gets to 0 and the steps go
// on while it holds a clip.
void clSoundManager::mFader(int aIdx, float aFrequency, float aAmount) {
    runAfter(aFrequency, [this, aIdx, aFrequency, aAmount] {
        stAudioSource& entry = pAudio[size_t(aIdx)];
        // The clip may have been removed since the step was scheduled; returning here ends the
        // chain.
        if (!mHoldsClip(entry)) return;
        entry.pSource->setVolume(entry.pSource->volume() - aAmount);
        if (entry.pSource->volume() > 0.0f) {
            mFader(aIdx, aFrequency, aAmount);
            return;
        }
        entry.pSource->stop();
        entry.pSource->clip = nullptr;
    });
}

// Empties every entry, the music included, but leaves the clip lists, switches, volumes and load
// step as they are.
void clSoundManager::mReset() {
    for (stAudioSource& entry : pAudio)
        if (mHoldsClip(entry)) mClearEntry(entry, 0);
}

// The switches are read only when a play starts, so turning one off does not silence what is
// already playing. Without aSaveData the change lasts only for this run.
void clSoundManager::mSetCapabilities(bool aCanPlayMusic, bool aCanPlaySound, bool aSaveData) {
    pCapabilities.pMusic.pCanPlay = aCanPlayMusic;
    pCapabilities.pSound.pCanPlay = aCanPlaySound;
    if (aSaveData) mSaveData();
}

// The single flag is about saving, not the new state: passing false still flips the switch, just
// without writing the file.
void clSoundManager::mSetMusicCapabilities(bool aSaveData) {
    mSetMusicCapabilities(!pCapabilities.pMusic.pCanPlay, aSaveData);
}

void clSoundManager::mSetMusicCapabilities(bool aCanPlayMusic, bool aSaveData) {
    pCapabilities.pMusic.pCanPlay = aCanPlayMusic;
    if (aSaveData) mSaveData();
}

bool clSoundManager::mGetMusicCapabilities() const { return pCapabilities.pMusic.pCanPlay; }

void clSoundManager::mSetSoundCapabilities(bool aSaveData) {
    mSetSoundCapabilities(!pCapabilities.pSound.pCanPlay, aSaveData);
}

void clSoundManager::mSetSoundCapabilities(bool aCanPlaySound, bool aSaveData) {
    pCapabilities.pSound.pCanPlay = aCanPlaySound;
    if (aSaveData) mSaveData();
}

bool clSoundManager::mGetSoundCapabilities() const { return pCapabilities.pSound.pCanPlay; }

// Null when the table is empty or the reference yields no source, so callers test the result.
engine::AudioSource* clSoundManager::mMusicSource() const {
    return pAudio.empty() ? nullptr : pAudio[0].pSource.get();
}

std::string clSoundManager::mSoundName(int aIdx) const {
    if (aIdx < 0 || aIdx >= int(pSoundList.size()) || !pSoundList[size_t(aIdx)]) return {};
    return pSoundList[size_t(aIdx)]->name();
}

// Only a source that is playing gets the pause mark, and only a marked one is resumed. A sound
// that had already ended before the pause therefore does not start again on resume.
void clSoundManager::mPauseEntry(stAudioSource& aEntry, bool aPause) {
    if (!mHoldsClip(aEntry)) return;
    if (aPause && aEntry.pSource->isPlaying()) {
        aEntry.pPaused = true;
        aEntry.pSource->pause();
    } else if (!aPause && aEntry.pPaused) {
        aEntry.pPaused = false;
        aEntry.pSource->unPause();
    }
}

// The entry must have a source, as it is used unchecked; the callers make sure through mHoldsClip.
void clSoundManager::mClearEntry(stAudioSource& aEntry, int32_t aID) {
    aEntry.pSource->stop();
    aEntry.pID = aID;
    aEntry.pPaused = false;
    aEntry.pSource->clip = nullptr;
}

bool clSoundManager::mHoldsClip(const stAudioSource& aEntry) {
    return aEntry.pSource && aEntry.pSource->clip;
}

bool clSoundManager::mHoldsClipNamed(const stAudioSource& aEntry, const std::string& aName) {
    return mHoldsClip(aEntry) && aEntry.pSource->clip->name() == aName;
}

// The first clip of that name wins and empty slots are skipped. The -1 for an unknown name is
// turned away by the range checks of the play calls.
int clSoundManager::mIndexOf(const std::vector<std::shared_ptr<engine::AudioClip>>& aList, const std::string& aName) {
    for (size_t i = 0; i < aList.size(); ++i)
        if (aList[i] && aList[i]->name() == aName) return int(i);
    return -1;
}
