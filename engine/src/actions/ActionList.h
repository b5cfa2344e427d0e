#pragma once

#include "mk/actions/FiniteTimeAction.h"

#include <vector>

namespace mk {

/// The actions of a composite without the null ones, each dropped with a warning that names `owner`.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions, const char* owner);

} // namespace mk
