/*
 * Holds the one process-wide set of hooks, created on first use.
 */
#include "game/FarmLink.h"

FarmLink& FarmLink::Current()
{
    static FarmLink link;
    return link;
}
