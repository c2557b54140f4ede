// The packer with every component type of the game registered, so the end-to-end tests can pack the real
// content whatever the stock packer program registers.
#include "app/GameComponents.h"
#include "tools/packer/Packer.h"

int main(int argc, char** argv)
{
    RegisterAllComponents();
    return packer::RunPacker(argc, argv);
}
