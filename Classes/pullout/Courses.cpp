/*
 * Turns a member number into a newly made course through a table of creator functions.
 */
#include "pullout/Courses.h"

#include "data/Roster.h"
#include "pullout/TLayer01.h"
#include "pullout/TLayer02.h"
#include "pullout/TLayer03.h"
#include "pullout/TLayer04.h"
#include "pullout/TLayer05.h"
#include "pullout/TLayer06.h"
#include "pullout/TLayer07.h"

#include <iterator>

namespace {

// Gives every `create` the same signature, so that all fit one table.
template <class Course> TLayerBase* make() {
    return Course::create();
}

// One course a member, in the roster's order.
constexpr TLayerBase* (*COURSES[])() = {make<TLayer01>, make<TLayer02>, make<TLayer03>, make<TLayer04>,
                                        make<TLayer05>, make<TLayer06>, make<TLayer07>};
static_assert(std::size(COURSES) == Roster::MEMBER_COUNT, "one course a member");

} // namespace

TLayerBase* createCourse(int member) {
    // Members count from 1: member 3 takes entry 2, `TLayer03`. A number that `isMember` rejects
    // gets `TLayer01`.
    return COURSES[Roster::isMember(member) ? member - 1 : 0]();
}
