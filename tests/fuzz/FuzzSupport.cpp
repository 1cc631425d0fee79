#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace KorvanthFuzz
{
namespace
{
// Inputs run one at a time on one thread: the handler reads what the scope set.
std::vector<std::string_view> GExpectedPrefixes;

void ThrowExpectedStop(const FString& Message)
{
    std::string Text = Message.ToUtf8();
    for (std::string_view Prefix : GExpectedPrefixes)
    {
        if (std::string_view(Text).starts_with(Prefix))
        {
            throw FExpectedStop{std::move(Text)};
        }
    }
    // Any other stop falls through to the engine's own: logged, then abort, which is a finding.
}
} // namespace

FExpectStops::FExpectStops(std::initializer_list<const char*> Prefixes)
{
    GExpectedPrefixes.assign(Prefixes.begin(), Prefixes.end());
    Previous = SetFatalErrorHandler(&ThrowExpectedStop);
}

FExpectStops::~FExpectStops()
{
    SetFatalErrorHandler(Previous);
    GExpectedPrefixes.clear();
}

void Finding(const std::string& What)
{
    std::fprintf(stderr, "Fuzz finding: %s\n", What.c_str());
    std::fflush(stderr);
    std::abort();
}
} // namespace KorvanthFuzz
