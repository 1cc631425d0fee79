// Feeds every file of the given files and folders to the fuzz target's entry
// point, in name order: the saved corpus and crashes as an ordinary test, with
// any compiler and without libFuzzer.
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

int main(int ArgC, char** ArgV)
{
    std::vector<std::filesystem::path> Files;
    for (int I = 1; I < ArgC; ++I)
    {
        const std::filesystem::path Path(ArgV[I]);
        if (std::filesystem::is_directory(Path))
        {
            for (const auto& Entry : std::filesystem::directory_iterator(Path))
            {
                if (Entry.is_regular_file() && Entry.path().filename().string().front() != '.')
                {
                    Files.push_back(Entry.path());
                }
            }
        }
        else if (std::filesystem::is_regular_file(Path))
        {
            Files.push_back(Path);
        }
        else
        {
            std::fprintf(stderr, "No input at %s\n", Path.c_str());
            return 2;
        }
    }
    std::sort(Files.begin(), Files.end());
    LLVMFuzzerInitialize(&ArgC, &ArgV);
    for (const std::filesystem::path& File : Files)
    {
        std::ifstream In(File, std::ios::binary);
        const std::vector<char> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        std::printf("%s (%zu bytes)\n", File.c_str(), Bytes.size());
        std::fflush(stdout);
        // An exactly-sized copy, so that a read past the end shows under the address sanitizer.
        std::vector<uint8_t> Exact(Bytes.begin(), Bytes.end());
        LLVMFuzzerTestOneInput(Exact.data(), Exact.size());
    }
    std::printf("%zu input(s) replayed\n", Files.size());
    return 0;
}
