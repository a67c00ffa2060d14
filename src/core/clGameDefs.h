/*
 * Gathers the compile-time constants that other code shares: application identity, screen and
 * level figures, sound numbers, and the names and paths by which resources, tags and layers are
 * looked up. A few values are forwarded from settings, so they are changed there and not here. The
 * text constants are plain character pointers: compare them through std::string or
 * std::string_view, since == between two of them compares addresses.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Math.h"
#include "src/settings.h"

// The game's fixed constants.
class clGameDefs {
public:
    // Must be a constant expression in settings, because this member is constexpr.
    static constexpr int cAPP_ID = settings::cAPP_ID;
    static constexpr const char* cAPP_NAME = "Gyrolane";
    static constexpr const char* cVERSION = "1.1";
    static constexpr const char* cRATE_APP_URL_IOS = settings::cRATE_APP_URL_IOS;
    static constexpr const char* cRATE_APP_URL_ADR = settings::cRATE_APP_URL_ADR;

    static constexpr int cSCREEN_VIRTUAL_WIDTH = 768;
    static constexpr int cSCREEN_VIRTUAL_HEIGHT = 1024;
    // Not computed from the virtual size above: 768 / 1024 is 0.75, slightly more than this.
    // Changing the width or height does not change it.
    static constexpr float cASPECT_RATIO = 0.7496617f;
    static constexpr int cTARGET_FRAME_RATE = 60;

    // Loaded into clGameData::pProperties.pTime by mReset and mRestoreDefaults. The static initial
    // value in clGameData.cpp is a separate literal that has to match.
    static constexpr float cLEVEL_TIME = 30.0f;
    static constexpr int cPOINTS_MULTIPLIER = 100;
    static constexpr int cNUMBER_OF_LEVELS = 16;
    static constexpr engine::Color cBACKGROUND_COLOR_DEFAULT = engine::Color::fromBytes(41, 39, 40, 255);

    static constexpr int cMUSIC_DEFAULT = 0;
    // Sound numbers run from 0 without gaps. This one equals cMUSIC_DEFAULT, so a bare number does
    // not tell music from a sound effect.
    static constexpr int cSOUND_CLICK_TAP = 0;
    static constexpr int cSOUND_DEATH = 1;
    static constexpr int cSOUND_GOAL = 2;
    static constexpr int cSOUND_START = 3;
    static constexpr int cSOUND_MOVE = 4;
    static constexpr int cSOUND_POINTS = 5;
    static constexpr int cSOUND_OUT_OF_TIME = 6;

    // A path prefix that already holds the start of the file name: followed by cPARTICLE_GOAL it
    // reads "Particles/PAR_Goal".
    static constexpr const char* cPREFAB_PARTICLE_PATH = "Particles/PAR_";
    static constexpr const char* cPARTICLE_NULL = "";
    static constexpr const char* cPARTICLE_COLLISION = "Collision";
    static constexpr const char* cPARTICLE_GOAL = "Goal";
    static constexpr const char* cPARTICLE_GHOST = "Ghost";

    static constexpr const char* cTAG_BARRIER = "Barrier";
    static constexpr const char* cTAG_PLAYER = "Player";
    static constexpr const char* cTAG_PIECE = "Piece";
    static constexpr const char* cTAG_PLATFORM = "Platform";
    static constexpr const char* cTAG_ITEM = "Item";
    static constexpr const char* cTAG_HAZARD = "Hazard";
    static constexpr const char* cTAG_ENEMY = "Enemy";
    static constexpr const char* cTAG_PROJECTILE = "Projectile";
    static constexpr const char* cTAG_CAMERA = "MainCamera";

    // These are layer names, not bit masks, despite the prefix; a call that takes a numeric mask,
    // such as clAuxFunctions::mRaycast, cannot be given them directly.
    static constexpr const char* cLAYERMASK_DOORS = "Door";
    static constexpr const char* cLAYERMASK_GROUND = "Ground";
    static constexpr const char* cLAYERMASK_SOLID = "Solid";

    static constexpr const char* cPREFAB_PLAYFIELD_PATH = "Playfield";
    static constexpr const char* cPREFAB_PLAYFIELD_NAME = "Playfield";
    // Ends in a slash, so a manager's name can be appended as it is: "Managers/" and
    // "SoundManager" give "Managers/SoundManager". cPREFAB_CHARACTERS_PATH has the same form.
    static constexpr const char* cPREFAB_MANAGER_PATH = "Managers/";
    static constexpr const char* cPREFAB_MANAGER_PROFILE_NAME = "ProfileManager";
    static constexpr const char* cPREFAB_MANAGER_SOUND_NAME = "SoundManager";
    static constexpr const char* cPREFAB_MANAGER_AD_NAME = "AdManager";
    static constexpr const char* cPREFAB_MANAGER_GAME_NAME = "GameManager";
    static constexpr const char* cPREFAB_MANAGER_ASSET_NAME = "AssetManager";
    static constexpr const char* cPREFAB_MANAGER_PATTERN_NAME = "PatternManager";
    static constexpr const char* cPREFAB_MANAGER_SCENE_NAME = "SceneManager";
    static constexpr const char* cPREFAB_HUD_NAME = "HUD";
    static constexpr const char* cPREFAB_ENGINE_NAME = "Engine";
    static constexpr const char* cPREFAB_MAZE_NAME = "Maze";
    static constexpr const char* cPREFAB_CHARACTERS_PATH = "Characters/";
    static constexpr const char* cPREFAB_PLAYER_NAME = "Player";
    static constexpr const char* cPREFAB_ENEMY_NAME = "Enemy";
    // The two menu constants already include their folders, unlike the bare prefab names above.
    static constexpr const char* cPREFAB_MENU_MAIN = "Menus/SubMenus/Main";
    static constexpr const char* cPREFAB_MENU_PAUSED = "Menus/SubMenus/Pause";

    // The spaces at the end of this text and the start of the next leave room for a score: with
    // 1200 between them they read "Can you beat my score of 1200 in Gyrolane?". The title is
    // written out here, so a change to cAPP_NAME does not reach it.
    static constexpr const char* cIOS_MEDIA_SHARE_TEXT_PRE = "Can you beat my score of ";
    static constexpr const char* cIOS_MEDIA_SHARE_TEXT_POST = " in Gyrolane?\n\n";

    // Negative because 0 is already the player; an element number left at zero would therefore
    // read as the player, not as none.
    static constexpr int cGAME_ELEMENT_NULL = -1;
    static constexpr int cGAME_ELEMENT_PLAYER = 0;
    static constexpr int cGAME_ELEMENT_PIECE = 1;
    static constexpr int cGAME_ELEMENT_PLATFORM = 2;
    static constexpr int cGAME_ELEMENT_ITEM = 3;
    static constexpr int cGAME_ELEMENT_BARRIER = 4;
    static constexpr int cGAME_ELEMENT_HAZARD = 5;
    static constexpr int cGAME_ELEMENT_ENEMY = 6;
    static constexpr int cGAME_ELEMENT_PROP = 7;
    // The numbering jumps from 7 to 100 here, so these values cannot serve as indexes into a
    // compact table.
    static constexpr int cGAME_ELEMENT_PARTICLE = 100;
    static constexpr int cGAME_ELEMENT_PROJECTILE = 101;

    struct stAssetDef {
        int pID;
        std::string pName;
        std::string pAssetPath;
        stAssetDef(int aID, std::string aName, std::string aAssetPath)
            : pID(aID), pName(std::move(aName)), pAssetPath(std::move(aAssetPath)) {}
    };
};
