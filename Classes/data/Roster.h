#pragma once

/// The members of the game, numbered 1 to `MEMBER_COUNT`. A member is also a stage: she has her
/// own ear and face, voices, lines, pull-out course, collection pages and figure on the fluffy end.
/// docs/adding-a-member.md lists what one more member needs.
namespace Roster {

constexpr int MEMBER_COUNT = 7;

/// Whether `member` is one of the roster's numbers.
constexpr bool isMember(int member) {
    return member >= 1 && member <= MEMBER_COUNT;
}

} // namespace Roster
