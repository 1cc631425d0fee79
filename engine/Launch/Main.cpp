/*
 * Hands the command line and standard output to GuardedMain and returns its exit code.
 */
#include "Launch/EngineLoop.h"

#include <iostream>

int main(int ArgC, char** ArgV)
{
    return GuardedMain(ArgC, ArgV, std::cout);
}
