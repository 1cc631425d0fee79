// The program's command line and its input-script reader on arbitrary bytes.
// Input: one byte for the number of switches (0 to 7), the switches each ended
// by a NUL byte, then the input script's text.
#include "FuzzSupport.h"

#include "EnhancedInput/InputScript.h"
#include "Launch/EngineLoop.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
void CheckSettings(const FEngineLoopSettings& Settings)
{
    if (Settings.Frames < 0 || Settings.Frames > 10000000)
    {
        KorvanthFuzz::Finding("frames out of range: " + std::to_string(Settings.Frames));
    }
    if (!(std::isfinite(Settings.DeltaSeconds) && Settings.DeltaSeconds > 0.f && Settings.DeltaSeconds <= 1.f))
    {
        KorvanthFuzz::Finding("time step out of range: " + std::to_string(Settings.DeltaSeconds));
    }
    if (Settings.PrintEveryFrames < 0)
    {
        KorvanthFuzz::Finding("negative status interval");
    }
}

void CheckScript(const FInputScript& Script)
{
    double Before = 0.0;
    for (const FInputScriptEvent& Event : Script.GetEvents())
    {
        const bool bFinite = std::isfinite(Event.Time) && std::isfinite(Event.Duration) && std::isfinite(Event.Time + Event.Duration);
        if (!bFinite || Event.Time < 0.0 || Event.Duration < 0.0 || Event.Time < Before)
        {
            KorvanthFuzz::Finding("an event with a time out of range or out of order");
        }
        Before = Event.Time;
        if (Event.Kind == FInputScriptEvent::EKind::Mouse)
        {
            if (!std::isfinite(float(Event.DeltaX)) || !std::isfinite(float(Event.DeltaY)))
            {
                KorvanthFuzz::Finding("mouse movement that is not finite as a float");
            }
        }
        else if (!Event.Key.IsButton())
        {
            KorvanthFuzz::Finding("a press or release of something that is no button");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // Neither reader has a fatal stop to expect: any stop is a finding.
    KorvanthFuzz::FInputReader Input(Data, Size);
    const int32 Switches = Input.Byte() % 8;
    std::string_view Rest = Input.Rest();
    std::vector<std::string> Args{"Korvanth"};
    for (int32 I = 0; I < Switches && !Rest.empty(); ++I)
    {
        const size_t End = Rest.find('\0');
        Args.emplace_back(Rest.substr(0, End));
        Rest = End == std::string_view::npos ? std::string_view() : Rest.substr(End + 1);
    }
    std::vector<char*> ArgV;
    for (std::string& Arg : Args)
    {
        ArgV.push_back(Arg.data());
    }
    ArgV.push_back(nullptr);

    FEngineLoopSettings Settings;
    FString Error;
    if (Settings.Parse(int32(Args.size()), ArgV.data(), Error))
    {
        CheckSettings(Settings);
    }
    else if (Error.IsEmpty())
    {
        KorvanthFuzz::Finding("a refused command line without a message");
    }

    FInputScript Script;
    std::vector<FString> Errors;
    const bool bParsed = Script.Parse(Rest, &Errors);
    if (Errors.size() > FInputScript::MaxReportedErrors + 1 || bParsed != Errors.empty() || (!bParsed && !Script.IsEmpty()))
    {
        KorvanthFuzz::Finding("the script reader's answer does not match its errors");
    }
    CheckScript(Script);
    return 0;
}
