#pragma once

// Glyphs of the Material Design icon font (kFontIcons), by the code points its package lists,
// as UTF-8 for the text labels.
namespace content::menus::icons {

inline constexpr const char* kPlay = "\uE037";      // play_arrow
inline constexpr const char* kLevels = "\uE9B0";    // grid_view
inline constexpr const char* kOptions = "\uE8B8";   // settings
inline constexpr const char* kScores = "\uF20C";    // leaderboard
inline constexpr const char* kMusic = "\uE405";     // music_note
inline constexpr const char* kSound = "\uE050";     // volume_up
inline constexpr const char* kPause = "\uE034";     // pause
inline constexpr const char* kRetry = "\uE042";     // replay
inline constexpr const char* kHome = "\uE88A";      // home
inline constexpr const char* kNext = "\uE044";      // skip_next
inline constexpr const char* kShare = "\uE80D";     // share
inline constexpr const char* kBack = "\uE5C4";      // arrow_back
inline constexpr const char* kTutorial = "\uE80C";  // school
inline constexpr const char* kTap = "\uE913";       // touch_app
inline constexpr const char* kHop = "\uE5D8";       // arrow_upward

}  // namespace content::menus::icons
