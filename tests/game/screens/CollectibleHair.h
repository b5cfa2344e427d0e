#pragma once

#include "pullout/TMimige001.h"

#include <gtest/gtest.h>

/// A freshly drawn collectible hair of character `index` (autoreleased). The draws are seeded, so
/// the search ends the same way every run.
inline TMimige001* collectibleHair(int index) {
    for (int i = 0; i < 20000; ++i) {
        TMimige001* hair = TMimige001::create();
        hair->setRandom();
        if (hair->isGet() && hair->getGeNum() == index) {
            return hair;
        }
    }
    ADD_FAILURE() << "no collectible hair drawn";
    return TMimige001::create();
}
