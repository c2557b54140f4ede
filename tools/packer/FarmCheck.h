#pragma once
// The farm rules live with the game, which the loader runs too; the packer's name for them.
#include "app/FarmCheck.h"

namespace packer {
using farmrules::CheckFarmTemplate;
using farmrules::Problems;
}  // namespace packer
