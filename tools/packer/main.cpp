#include "tools/packer/Packer.h"

int main(int argc, char** argv) { return packer::RunPacker(argc, argv); }
