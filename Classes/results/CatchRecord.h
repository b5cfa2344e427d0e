#pragma once

class GameDM;

/// One won catch, written to the save store the moment the result screen shows it, together with what
/// the store held before, so that the collection it leads to can still count it up and reveal it.
///
/// Recording at once means the catch survives however the game ends on the result screen or during
/// the collection's entry, and that it is counted exactly once: the collection only shows it.
struct CatchRecord {
    /// Milligrams of ordinary ear wax caught; 0 for none.
    int weight = 0;
    /// The super ear-wax piece or ear hair (from 0) that is new to the collection; -1 for none.
    int newIndex = -1;
    /// The all-member and the member's running totals before the catch, in milligrams.
    long long totalAllBefore = 0;
    long long totalStageBefore = 0;
    /// The best single catch before this one, in milligrams.
    int bestBefore = 0;
    /// The member's piece unlock level before the catch (0 to 11).
    int unlockBefore = 0;

    /// Records `weight` milligrams (0 or less for none) and the new piece `newPiece` (-1 for none) of the
    /// member and area being played: the totals, a new best, the unlock levels the member's total has
    /// passed, the piece, and a collection it completes (the stage's clear value, and the LoveLove
    /// area on a normal page). Writes every file that changed.
    static CatchRecord recordKuso(GameDM* store, int weight, int newPiece);
    /// Records the new ear hair `newHair` (0 to 2, -1 for none) of the member and area being played and
    /// writes the game file.
    static CatchRecord recordMimige(GameDM* store, int newHair);

    /// The milligrams a member's total must exceed to reach unlock level `level` (1 to 11).
    static long long unlockThreshold(int level);
};
