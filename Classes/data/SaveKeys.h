#pragma once

#include "data/Roster.h"

/// The names and the layout of the two save files, shared by the store and by the tests that read
/// the files back. Values are decimal strings unless a key says otherwise; per-stage lists have
/// one element per stage, per-stage-and-area lists one per stage and area (stage-major).
namespace SaveKeys {

// Files, in the writable folder, without an extension.
constexpr const char* MAIN_FILE = "Mimi_data_main";
constexpr const char* GAME_FILE = "Mimi_data_game";
// Beside each file: its last good version, and a file that could not be read, set aside.
constexpr const char* BACKUP_SUFFIX = ".bak";
constexpr const char* DAMAGED_SUFFIX = ".damaged";
// A file that a fresh start replaced, kept because it held progress.
constexpr const char* RESET_SUFFIX = ".reset";

// Layout version written by a reset; files of OLDEST_RESET_VERSION or less are replaced by defaults.
constexpr int CURRENT_VERSION = 7;
constexpr int OLDEST_RESET_VERSION = 6;

constexpr int STAGE_COUNT = Roster::MEMBER_COUNT;
constexpr int AREA_COUNT = 2;
constexpr int STAGE_AREA_COUNT = STAGE_COUNT * AREA_COUNT;
// Bits of the masks an int can hold.
constexpr int LAST_BIT = 30;

// Ranges of the stored numbers; a loaded value outside its range is brought into it.
constexpr int MAX_PAIN = 100;
constexpr int MAX_STAGE_CLEAR = 3;   // area 1 (+1) and area 2 (+2) completed
constexpr int MAX_UNLOCK_LEVEL = 11; // six normal and six LoveLove steps
constexpr int MAX_STORED_GRADE = 2;  // ear-pick grade 3
constexpr int LAST_TITLE_CALL = 14;
constexpr int PIECE_MASK = 63; // six pieces per stage and area
constexpr int HAIR_MASK = 7;   // three hairs per stage and area
constexpr int MAX_SINGLE_KUSO = 50000000;
constexpr long long MAX_TOTAL_KUSO = 999999999999999LL;

// Main file.
constexpr const char* DB_VERSION = "DBVersion";
constexpr const char* INITIALIZE_PLAY = "InitializePlay";
constexpr const char* PLAY_STAGE_NUM = "PlayStageNum";
constexpr const char* PLAY_AREA_NUM = "PlayAreaNum";
constexpr const char* STAGE_CLEAR = "StageClear";   // per stage, integers
constexpr const char* STAGE_UNLOCK = "StageUnlock"; // per stage, booleans
constexpr const char* STAGE_GUIDE = "StageGuide";
constexpr const char* GUIDE_COUNT = "GuideCount";
constexpr const char* SHOW_MANUAL = "ShowManual"; // bit mask of the tutorials shown
constexpr const char* TR_GUIDE_COUNT = "TrGuideCount";
constexpr const char* VIBE_ON_OFF = "VibeOnOff";
constexpr const char* BGM_MUTE = "BgmMute";
constexpr const char* SE_MUTE = "SeMute";
constexpr const char* VOICE_MUTE = "VoiceMute";
constexpr const char* CURE_ITEM_COUNT = "CureItemCount";
constexpr const char* MIMIKAKI_NO = "MimikakiNo"; // grade - 1
constexpr const char* REVIEW_STATUS = "ReviewStatus";

// Game file.
constexpr const char* KUSO_TIME = "KusoTime"; // Unix time in seconds
constexpr const char* MIMI_PAIN = "MimiPain";
constexpr const char* CURE_TIME = "CureTime";
constexpr const char* TOTAL_KUSO_ALL = "TotalKusoAll";     // 64-bit, milligrams
constexpr const char* TOTAL_KUSO_STAGE = "TotalKusoStage"; // per stage, 64-bit strings
constexpr const char* BEST_KUSO = "BestKuso";
constexpr const char* ITEM_GET = "ItemGet";       // per stage and area, integer masks
constexpr const char* MIMIGE_GET = "MimigeGet";   // per stage and area, false until a bit is set
constexpr const char* ITEM_UNLOCK = "ItemUnlock"; // per stage, integers
constexpr const char* TITLE_CALL_COUNT = "TitleCallCount";

} // namespace SaveKeys
