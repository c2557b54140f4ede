#include <malloc.h>

#include "app/GameProgram.h"

int main(int argc, char** argv)
{
    // One heap for every thread: each loading worker's own heap would keep, for the whole run, what it freed after
    // the bundles were read.
    mallopt(M_ARENA_MAX, 1);
    return RunProgram(argc, argv);
}
