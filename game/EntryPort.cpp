/*
 * Withdraws a dying entry from Current(), unless another has replaced it.
 */
#include "game/EntryPort.h"

EntryPort::~EntryPort()
{
    if (current_ == this) current_ = nullptr;
}
