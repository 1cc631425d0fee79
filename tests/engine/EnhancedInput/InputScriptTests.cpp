#include "EnhancedInputTestTypes.h"

#include "EnhancedInput/InputScript.h"

#include <string>
#include <utility>

namespace
{
using FInputScriptTest = FEnhancedInputTest;

TEST(FInputScriptParseTest, ReadsEventsInTimeOrder)
{
    FInputScript Script;
    std::vector<FString> Errors;
    // The text mixes a comment, a blank line, a CRLF ending, leading and repeated spaces, and
    // events out of time order. None of these may cause an error.
    ASSERT_TRUE(Script.Parse("# walk, look, jump\n"
                             "t=1.5 release W\n"
                             "t=0.5 press W\r\n"
                             "\n"
                             "  t=0.75   mouse 10 -4 over 0.5\n"
                             "t=1.5 press SpaceBar\n"
                             "t=2 mouse 1.5 0\n",
                             &Errors));
    EXPECT_TRUE(Errors.empty());
    const std::vector<FInputScriptEvent>& Events = Script.GetEvents();
    ASSERT_EQ(Events.size(), 5u);
    EXPECT_EQ(Events[0].Kind, FInputScriptEvent::EKind::Press);
    EXPECT_EQ(Events[0].Key, EKeys::W);
    EXPECT_DOUBLE_EQ(Events[0].Time, 0.5);
    EXPECT_EQ(Events[1].Kind, FInputScriptEvent::EKind::Mouse);
    EXPECT_DOUBLE_EQ(Events[1].DeltaX, 10.0);
    EXPECT_DOUBLE_EQ(Events[1].DeltaY, -4.0);
    EXPECT_DOUBLE_EQ(Events[1].Duration, 0.5);
    // Both events at 1.5 s keep the order they were written in, so sorting has to be stable: the
    // release of W stays ahead of the press of SpaceBar.
    EXPECT_EQ(Events[2].Kind, FInputScriptEvent::EKind::Release) << "same time: file order";
    EXPECT_EQ(Events[3].Key, EKeys::SpaceBar);
    EXPECT_DOUBLE_EQ(Events[4].Duration, 0.0);
    EXPECT_DOUBLE_EQ(Script.GetEndTime(), 2.0);
}

TEST(FInputScriptParseTest, RejectsTheScriptAndNamesEachMalformedLine)
{
    FInputScript Script;
    // An event added beforehand shows that a failed Parse leaves the script's existing events
    // alone.
    Script.Press(0.1, EKeys::E);
    std::vector<FString> Errors;
    EXPECT_FALSE(Script.Parse("t=0 press W\n"
                              "t=x press W\n"
                              "t=1 press MouseX\n"
                              "t=1 hop W\n"
                              "t=1 mouse 1\n"
                              "t=1 mouse 1 2 over\n"
                              "t=-1 release W\n"
                              "press W\n"
                              "t=1 mouse 1 2 under 3\n",
                              &Errors));
    std::vector<std::string> Lines;
    for (const FString& Error : Errors)
    {
        Lines.push_back(Error.ToUtf8().substr(0, Error.ToUtf8().find(':')));
    }
    EXPECT_EQ(Lines, (std::vector<std::string>{"line 2", "line 3", "line 4", "line 5", "line 6", "line 7", "line 8", "line 9"}));
    EXPECT_TRUE(Errors[1].Contains(u"MouseX"));
    ASSERT_EQ(Script.GetEvents().size(), 1u) << "a rejected script adds nothing";
    EXPECT_EQ(Script.GetEvents()[0].Key, EKeys::E);
}

TEST(FInputScriptParseTest, RefusesValuesThatAreNotFiniteOnceConvertedAndLinesHoldingANul)
{
    using namespace std::string_literals;
    struct FCase
    {
        std::string Line;
        const char* Reason;
    };
    const FCase Cases[] = {
        {"t=0.1 mouse 1e300 0", "float range"},
        {"t=0.1 mouse 0 -3.5e38", "float range"},
        {"t=0.1 mouse inf 0", "float range"},
        {"t=1e308 mouse 1 1 over 1e308", "finite number of seconds"},
        {"t=0.1 press W\0 junk"s, "NUL"},
        {"t=0.1 press W\0"s, "NUL"},
        {"# a comment\0 press W"s, "NUL"},
    };
    for (const FCase& Case : Cases)
    {
        FInputScript Script;
        std::vector<FString> Errors;
        EXPECT_FALSE(Script.Parse("t=0 press W\n" + Case.Line + "\n", &Errors)) << Case.Reason;
        ASSERT_EQ(Errors.size(), 1u) << Case.Reason;
        EXPECT_TRUE(Errors[0].ToUtf8().starts_with("line 2: ")) << Errors[0];
        EXPECT_NE(Errors[0].ToUtf8().find(Case.Reason), std::string::npos) << Errors[0];
        EXPECT_TRUE(Script.IsEmpty());
    }
    // The float range itself still fits.
    FInputScript Script;
    EXPECT_TRUE(Script.Parse("t=0 mouse 3.4e38 -3.4e38 over 1e300\n"));
}

TEST(FInputScriptParseTest, ReportsTheFirstErrorsAndCountsTheRest)
{
    std::string Text = "t=0 press W\n";
    for (int32 I = 0; I < 1000; ++I)
    {
        Text += "t=0 hop\n";
    }
    Text += "t=1 release W\n";
    FInputScript Script;
    std::vector<FString> Errors;
    EXPECT_FALSE(Script.Parse(Text, &Errors));
    ASSERT_EQ(Errors.size(), FInputScript::MaxReportedErrors + 1);
    EXPECT_TRUE(Errors[0].ToUtf8().starts_with("line 2: "));
    EXPECT_TRUE(Errors[FInputScript::MaxReportedErrors - 1].ToUtf8().starts_with("line 21: "));
    EXPECT_EQ(Errors.back(), FString(TEXT("and 980 more malformed line(s)")));
    EXPECT_TRUE(Script.IsEmpty());
}

TEST(FInputScriptParseTest, AScriptOutOfTimeOrderKeepsTheOrderOfEqualTimes)
{
    FInputScript Script;
    Script.Press(1.0, EKeys::E);
    ASSERT_TRUE(Script.Parse("t=2 press A\nt=1 press W\nt=0 press S\nt=1 release W\nt=2 release A\n"));
    std::vector<std::pair<double, FKey>> Order;
    for (const FInputScriptEvent& Event : Script.GetEvents())
    {
        Order.emplace_back(Event.Time, Event.Key);
    }
    EXPECT_EQ(Order, (std::vector<std::pair<double, FKey>>{{0.0, EKeys::S}, {1.0, EKeys::E}, {1.0, EKeys::W}, {1.0, EKeys::W},
                                                           {2.0, EKeys::A}, {2.0, EKeys::A}}));
    EXPECT_EQ(Script.GetEvents()[2].Kind, FInputScriptEvent::EKind::Press);
    EXPECT_EQ(Script.GetEvents()[3].Kind, FInputScriptEvent::EKind::Release);
}

TEST_F(FInputScriptTest, FeedsEachEventOnceAndSpreadsMouseMovementOverItsSpan)
{
    FInputScript Script;
    ASSERT_TRUE(Script.Parse("t=0.25 press W\n"
                             "t=0.5 release W\n"
                             "t=0.25 mouse 8 -4 over 0.5\n"
                             "t=0.5 mouse 1 0\n"));

    struct FWindow
    {
        double Before;
        double After;
        bool bWDown;
        FVector2D Mouse;
    };
    // The spread movement runs from 0.25 to 0.75 at 16 and -8 per second. An eighth of a second
    // gives (2, -1). The window ending at 0.5 also takes the instant (1, 0), making (3, -1). The
    // next one covers just the last quarter second, (4, -2), although it reaches to 1.0. The parts
    // sum to (8, -4) plus (1, 0).
    const FWindow Windows[] = {
        {0.0, 0.25, true, {0.0, 0.0}},
        {0.25, 0.375, true, {2.0, -1.0}},
        {0.375, 0.5, false, {3.0, -1.0}},
        {0.5, 1.0, false, {4.0, -2.0}},
        {1.0, 2.0, false, {0.0, 0.0}},
    };
    for (const FWindow& Window : Windows)
    {
        SCOPED_TRACE(Window.After);
        Script.Apply(Input, Window.Before, Window.After);
        EXPECT_EQ(Input->IsPressed(EKeys::W), Window.bWDown);
        EXPECT_TRUE(Input->GetRawVectorKeyValue(EKeys::Mouse2D).Equals(FVector(Window.Mouse, 0.0), 1e-6))
            << Input->GetRawVectorKeyValue(EKeys::Mouse2D);
        // The frame spends the mouse deltas. Without it they would add to the next window's, and
        // the expected values would no longer match.
        Frame();
    }
}

TEST_F(FInputScriptTest, APressAndReleaseWithinOneFrameStillReachTheAction)
{
    UInputAction* Jump = MakeAction(EInputActionValueType::Boolean);
    Context->MapKey(Jump, EKeys::SpaceBar);
    ApplyContext();
    FInputScript Script;
    // A frame lasts about 0.0167 s, so both events fall into the first window and the key is
    // already up again when the frame is evaluated.
    Script.Press(0.01, EKeys::SpaceBar);
    Script.Release(0.012, EKeys::SpaceBar);

    Script.Apply(Input, 0.0, Dt);
    Frame();
    EXPECT_EQ(Describe(EventsOf(Jump)), "Triggered|Started");
    Script.Apply(Input, Dt, 2 * Dt);
    Frame();
    EXPECT_EQ(Describe(EventsOf(Jump)), "Completed");
}
} // namespace
