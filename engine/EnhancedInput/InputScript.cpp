#include "EnhancedInput/InputScript.h"

#include "EnhancedInput/EnhancedPlayerInput.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace
{
// Accepts the text only if all of it is one finite number: "1.5" passes, while "1.5s", "+1" and
// "inf" fail. Out may have been written even when the result is false.
bool ParseNumber(std::string_view Text, double& Out)
{
    if (Text.empty())
    {
        return false;
    }
    const char* End = Text.data() + Text.size();
    const auto [Ptr, Error] = std::from_chars(Text.data(), End, Out);
    // from_chars stops at the first character it cannot use, so Ptr has to reach the end to rule
    // out trailing text.
    return Error == std::errc() && Ptr == End && std::isfinite(Out);
}

// Mouse movement reaches the player input as a float: a value past the float
// range would arrive infinite and turn the control rotation into NaN.
bool ParseMouseDelta(std::string_view Text, double& Out)
{
    return ParseNumber(Text, Out) && std::fabs(Out) <= double(std::numeric_limits<float>::max());
}

// The words of one line, without an allocation: no line form has more than six,
// so a seventh only says that there are too many.
struct FWords
{
    static constexpr size_t Max = 7;
    std::array<std::string_view, Max> Items;
    size_t Count = 0;

    size_t size() const { return Count; }
    bool empty() const { return Count == 0; }
    std::string_view operator[](size_t Index) const { return Items[Index]; }
};

FWords SplitWords(std::string_view Line)
{
    FWords Words;
    size_t Pos = 0;
    while (Pos < Line.size() && Words.Count < FWords::Max)
    {
        while (Pos < Line.size() && (Line[Pos] == ' ' || Line[Pos] == '\t' || Line[Pos] == '\r'))
        {
            ++Pos;
        }
        const size_t Start = Pos;
        while (Pos < Line.size() && Line[Pos] != ' ' && Line[Pos] != '\t' && Line[Pos] != '\r')
        {
            ++Pos;
        }
        if (Pos > Start)
        {
            Words.Items[Words.Count++] = Line.substr(Start, Pos - Start);
        }
    }
    return Words;
}

// The event of one line, or the reason it is malformed.
bool ParseLine(const FWords& Words, FInputScriptEvent& Out, std::string& OutReason)
{
    if (Words.size() < 2 || !Words[0].starts_with("t="))
    {
        OutReason = "expected \"t=<seconds> <press|release|mouse> ...\"";
        return false;
    }
    if (!ParseNumber(Words[0].substr(2), Out.Time) || Out.Time < 0.0)
    {
        OutReason = "the time is not a number of seconds of at least zero";
        return false;
    }
    const std::string_view Verb = Words[1];
    if (Verb == "press" || Verb == "release")
    {
        if (Words.size() != 3)
        {
            OutReason = std::string(Verb) + " takes one key";
            return false;
        }
        Out.Kind = Verb == "press" ? FInputScriptEvent::EKind::Press : FInputScriptEvent::EKind::Release;
        // Found, not added: every unknown word of a hostile script would otherwise stay in the name table.
        Out.Key = EKeys::FindKey(FName::Find(*FString::FromUtf8(Words[2])));
        if (!Out.Key.IsButton())
        {
            // Appended piecewise: g++ 12 at -O3 raises a false -Wrestrict on "literal" + string&&.
            OutReason.assign(1, '"');
            OutReason.append(Words[2]);
            OutReason.append("\" is not a button");
            return false;
        }
        return true;
    }
    if (Verb == "mouse")
    {
        Out.Kind = FInputScriptEvent::EKind::Mouse;
        const bool bShape = Words.size() == 4 || (Words.size() == 6 && Words[4] == "over");
        if (!bShape)
        {
            OutReason = "expected \"mouse <dx> <dy> [over <seconds>]\"";
            return false;
        }
        if (!ParseMouseDelta(Words[2], Out.DeltaX) || !ParseMouseDelta(Words[3], Out.DeltaY))
        {
            OutReason = "the mouse movement is not a finite number within the float range";
            return false;
        }
        if (Words.size() == 6 && (!ParseNumber(Words[5], Out.Duration) || Out.Duration < 0.0 || !std::isfinite(Out.Time + Out.Duration)))
        {
            OutReason = "the duration is not a finite number of seconds of at least zero";
            return false;
        }
        return true;
    }
    OutReason = "unknown event \"" + std::string(Verb) + "\"";
    return false;
}
} // namespace

void FInputScript::Add(const FInputScriptEvent& Event)
{
    // Finds the first event that is later than the new one, so events with equal times keep the
    // order in which they were added.
    auto It = std::upper_bound(Events.begin(), Events.end(), Event.Time,
                               [](double Time, const FInputScriptEvent& E) { return Time < E.Time; });
    Events.insert(It, Event);
}

void FInputScript::Press(double Time, const FKey& Key)
{
    Add({Time, FInputScriptEvent::EKind::Press, Key});
}

void FInputScript::Release(double Time, const FKey& Key)
{
    Add({Time, FInputScriptEvent::EKind::Release, Key});
}

void FInputScript::MoveMouse(double Time, double DeltaX, double DeltaY, double Duration)
{
    Add({Time, FInputScriptEvent::EKind::Mouse, FKey(), DeltaX, DeltaY, Duration});
}

double FInputScript::GetEndTime() const
{
    double End = 0.0;
    for (const FInputScriptEvent& Event : Events)
    {
        // The last event in the list need not be the last to end: a movement at 1 over 5 seconds
        // ends at 6, after a press at 3. An empty script ends at 0.
        End = std::max(End, Event.Time + Event.Duration);
    }
    return End;
}

void FInputScript::Apply(UEnhancedPlayerInput* PlayerInput, double TimeBefore, double TimeAfter) const
{
    // An empty or backward span sends nothing.
    if (!PlayerInput || TimeAfter <= TimeBefore)
    {
        return;
    }
    for (const FInputScriptEvent& Event : Events)
    {
        double Share = 0.0;
        if (Event.Kind == FInputScriptEvent::EKind::Mouse && Event.Duration > 0.0)
        {
            // The part of the movement that lies within this span. A movement at 1 over 2 seconds,
            // applied from 0.5 to 1.5, overlaps by 0.5 and so sends a quarter of its delta.
            const double Overlap = std::min(TimeAfter, Event.Time + Event.Duration) - std::max(TimeBefore, Event.Time);
            Share = Overlap > 0.0 ? Overlap / Event.Duration : 0.0;
        }
        else if (Event.Time > TimeBefore && Event.Time <= TimeAfter)
        {
            // The span leaves out its start and includes its end, so an event on the border of two
            // spans goes out once, with the earlier one. An event at 0 therefore needs a span that
            // starts below zero.
            Share = 1.0;
        }
        if (Share <= 0.0)
        {
            continue;
        }
        switch (Event.Kind)
        {
        case FInputScriptEvent::EKind::Press:
            PlayerInput->InputKey(Event.Key, IE_Pressed);
            break;
        case FInputScriptEvent::EKind::Release:
            PlayerInput->InputKey(Event.Key, IE_Released);
            break;
        case FInputScriptEvent::EKind::Mouse:
            // An axis without movement is not reported at all, rather than reported as zero.
            if (Event.DeltaX != 0.0)
            {
                PlayerInput->InputAxis(EKeys::MouseX, float(Event.DeltaX * Share));
            }
            if (Event.DeltaY != 0.0)
            {
                PlayerInput->InputAxis(EKeys::MouseY, float(Event.DeltaY * Share));
            }
            break;
        }
    }
}

bool FInputScript::Parse(std::string_view Text, std::vector<FString>* OutErrors)
{
    std::vector<FInputScriptEvent> Parsed;
    uint64 Malformed = 0;
    uint64 LineNumber = 0;
    size_t Pos = 0;
    auto Refuse = [&](const std::string& Reason) {
        // Once one line fails nothing is added, so the events read so far can go.
        Parsed.clear();
        Parsed.shrink_to_fit();
        if (OutErrors && Malformed < MaxReportedErrors)
        {
            OutErrors->push_back(FString::FromUtf8("line " + std::to_string(LineNumber) + ": " + Reason));
        }
        ++Malformed;
    };
    while (Pos <= Text.size())
    {
        const size_t End = std::min(Text.find('\n', Pos), Text.size());
        const std::string_view Line = Text.substr(Pos, End - Pos);
        Pos = End + 1;
        ++LineNumber;

        // Text after a NUL would be lost to every reader that stops at it.
        if (Line.find('\0') != std::string_view::npos)
        {
            Refuse("the line holds a NUL byte");
            continue;
        }
        const FWords Words = SplitWords(Line);
        if (Words.empty() || Words[0].starts_with('#'))
        {
            continue;
        }
        FInputScriptEvent Event;
        std::string Reason;
        if (!ParseLine(Words, Event, Reason))
        {
            Refuse(Reason);
        }
        else if (Malformed == 0)
        {
            Parsed.push_back(Event);
        }
    }
    if (OutErrors && Malformed > MaxReportedErrors)
    {
        OutErrors->push_back(FString::FromUtf8("and " + std::to_string(Malformed - MaxReportedErrors) + " more malformed line(s)"));
    }
    if (Malformed > 0)
    {
        return false;
    }
    // Sorted once and merged, not inserted one by one: a long script out of time
    // order would otherwise cost a quadratic number of moves. Both steps are
    // stable, so events of the same time keep the order they were added in.
    const auto Earlier = [](const FInputScriptEvent& A, const FInputScriptEvent& B) { return A.Time < B.Time; };
    std::stable_sort(Parsed.begin(), Parsed.end(), Earlier);
    std::vector<FInputScriptEvent> Merged;
    Merged.reserve(Events.size() + Parsed.size());
    std::merge(Events.begin(), Events.end(), Parsed.begin(), Parsed.end(), std::back_inserter(Merged), Earlier);
    Events = std::move(Merged);
    return true;
}
