#pragma once

// What the fuzz targets share: the engine's own clear stops are answers, not findings.
#include "Core/Check.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Each target defines both: start-up once, outside any input (what it keeps is
// no leak of an input), then one input at a time.
extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace KorvanthFuzz
{
// Thrown in place of the stop whose message starts with the expected prefix.
struct FExpectedStop
{
    std::string Message;
};

// While it lives, a fatal error whose message starts with one of the prefixes
// throws FExpectedStop back to the entry point; any other still stops the
// process, which the fuzzer reports.
class FExpectStops
{
public:
    explicit FExpectStops(std::initializer_list<const char*> Prefixes);
    ~FExpectStops();
    FExpectStops(const FExpectStops&) = delete;
    FExpectStops& operator=(const FExpectStops&) = delete;

private:
    FFatalErrorHandler Previous;
};

// Reads the input front to back; past its end every read gives zero bytes.
class FInputReader
{
public:
    FInputReader(const uint8_t* InData, size_t InSize) : Data(InData), Size(InSize) {}
    bool AtEnd() const { return Pos >= Size; }
    uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
    template <class T>
    T Value()
    {
        T Out{};
        uint8_t* Bytes = reinterpret_cast<uint8_t*>(&Out);
        for (size_t I = 0; I < sizeof(T); ++I)
        {
            Bytes[I] = Byte();
        }
        return Out;
    }
    std::string_view Rest()
    {
        const std::string_view Out(reinterpret_cast<const char*>(Data) + Pos, Pos < Size ? Size - Pos : 0);
        Pos = Size;
        return Out;
    }

private:
    const uint8_t* Data;
    size_t Size;
    size_t Pos = 0;
};

// A finding of the target's own checks: stops so that the fuzzer keeps the input.
[[noreturn]] void Finding(const std::string& What);
} // namespace KorvanthFuzz
