#include "FuzzSupport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace KorvanthFuzz
{
namespace
{
std::atomic<const char*> GExpectedPrefix{nullptr};

void ThrowExpectedStop(const FString& Message)
{
    const char* Prefix = GExpectedPrefix.load();
    std::string Text = Message.ToUtf8();
    if (Prefix && std::string_view(Text).starts_with(Prefix))
    {
        throw FExpectedStop{std::move(Text)};
    }
    // Any other stop falls through to the engine's own: logged, then abort, which is a finding.
}
} // namespace

FExpectStops::FExpectStops(const char* Prefix)
{
    GExpectedPrefix = Prefix;
    Previous = SetFatalErrorHandler(&ThrowExpectedStop);
}

FExpectStops::~FExpectStops()
{
    SetFatalErrorHandler(Previous);
    GExpectedPrefix = nullptr;
}

void Finding(const std::string& What)
{
    std::fprintf(stderr, "Fuzz finding: %s\n", What.c_str());
    std::fflush(stderr);
    std::abort();
}
} // namespace KorvanthFuzz
