/*
 * Tells whether an object shows at a farm level, reading levels 1 to 4 from level0 to level3.
 */
#include "scene/FarmShowMarks.h"

bool FarmShowLayerMark::ShowsAt(int level) const
{
    switch (level) {
        case 1:
            return level0;
        case 2:
            return level1;
        case 3:
            return level2;
        case 4:
            return level3;
        default:
            return false;
    }
}
