#include "tools/packer/Packer.h"

#ifdef POND_PACKER_WITH_GAME
#include "app/GameComponents.h"
#endif

// Templates are checked against the component registry of this process, filled the same way the game fills it at
// start-up, so a template naming an unknown component or field fails the build.
int main(int argc, char** argv)
{
#ifdef POND_PACKER_WITH_GAME
    RegisterAllComponents();
#endif
    return packer::RunPacker(argc, argv);
}
