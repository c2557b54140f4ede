#pragma once
// The decoration rule lives with the game, which the loader runs too; the packer's name for it.
#include "app/DecorationCheck.h"

namespace packer {
using farmrules::CheckFarmDecorations;
}  // namespace packer
