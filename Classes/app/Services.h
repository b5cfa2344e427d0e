#pragma once

#include "app/InitScene.h"

// Shortcuts to the services the start-up scene owns; each gives null until its loading step has run.

/// The save store and bundle tables.
inline GameDM* gdm() {
    return InitScene::sharedInstance()->gdm();
}
/// Music, effects and voices.
inline AudioEngineMN* gam() {
    return InitScene::sharedInstance()->gam();
}
/// The random service.
inline QxRandom* grd() {
    return InitScene::sharedInstance()->grd();
}
/// Scene navigation.
inline TransScenes* gts() {
    return InitScene::sharedInstance()->gts();
}
/// The voice catalogue.
inline VoiceManager* gvm() {
    return InitScene::sharedInstance()->gvm();
}
