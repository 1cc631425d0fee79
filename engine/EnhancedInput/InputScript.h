#pragma once

#include "EnhancedInput/InputCoreTypes.h"

#include <string_view>
#include <vector>

class UEnhancedPlayerInput;

// Input given ahead of time, for a program run without a person at the keys
// and for tests: buttons pressed and released at given moments, and mouse
// movement, at once or spread evenly over a span of time.
struct FInputScriptEvent
{
    enum class EKind : uint8
    {
        Press,
        Release,
        Mouse,
    };

    double Time = 0.0;
    EKind Kind = EKind::Press;
    FKey Key;
    double DeltaX = 0.0;
    double DeltaY = 0.0;
    // Mouse movement only: it happens over (Time, Time + Duration]; zero is at once, at Time.
    double Duration = 0.0;
};

class FInputScript
{
public:
    void Press(double Time, const FKey& Key);
    void Release(double Time, const FKey& Key);
    void MoveMouse(double Time, double DeltaX, double DeltaY, double Duration = 0.0);

    // In time order; events of the same time keep the order they were added in.
    const std::vector<FInputScriptEvent>& GetEvents() const { return Events; }
    bool IsEmpty() const { return Events.empty(); }
    // When the last event is over.
    double GetEndTime() const;

    // Feeds what happens in (TimeBefore, TimeAfter]: each press and release
    // whose time falls in it, and of each mouse movement the share of its span
    // that falls in it. Consecutive windows feed every event exactly once; to
    // include events at time zero, begin with a negative TimeBefore.
    void Apply(UEnhancedPlayerInput* PlayerInput, double TimeBefore, double TimeAfter) const;

    // One event a line: "t=<sec> press <key>", "t=<sec> release <key>" or
    // "t=<sec> mouse <dx> <dy> [over <sec>]"; blank lines and lines starting
    // with '#' are skipped. On any malformed line nothing is added, false is
    // answered and OutErrors gets one "line <n>: <reason>" for each of the first
    // MaxReportedErrors, then one line that counts the rest. Mouse movement must
    // fit a float; a line holding a NUL byte is malformed.
    bool Parse(std::string_view Text, std::vector<FString>* OutErrors = nullptr);

    // Bounds the errors one Parse reports, however many lines are malformed.
    static constexpr uint64 MaxReportedErrors = 20;

private:
    void Add(const FInputScriptEvent& Event);

    std::vector<FInputScriptEvent> Events;
};
