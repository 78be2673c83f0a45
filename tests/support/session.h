#pragma once
// The tests play single boards through the model's own level session.

#include "model/qb_levelsession.h"

namespace qb::test {

using Session = TLevelSession;

}  // namespace qb::test
