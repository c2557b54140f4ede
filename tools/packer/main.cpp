#include "tools/packer/Packer.h"

// Templates are checked against the component registry of this process: a library whose components appear in
// templates registers them here, before packing, the same way the game does at start-up.
int main(int argc, char** argv) { return packer::RunPacker(argc, argv); }
