/*
 * Finds directories relative to the running executable and picks the engine directory by looking
 * for a Binaries folder in it. File system queries use error codes, so a failed lookup counts as
 * absent instead of throwing.
 */
#include "Core/Paths.h"

#include "Core/Check.h"

#include <filesystem>
#include <system_error>

namespace
{
std::filesystem::path ToPath(const FString& Path)
{
    return std::filesystem::path(Path.ToUtf8());
}

bool HasBinaries(const FString& Dir)
{
    std::error_code Error;
    return std::filesystem::is_directory(ToPath(Dir) / "Binaries", Error);
}
} // namespace

FString FPaths::BaseDir()
{
    // The executable does not move while it runs.
    static const FString Cached = []
    {
        std::error_code Error;
        const std::filesystem::path Exe = std::filesystem::read_symlink("/proc/self/exe", Error);
        checkf(!Error, FString::Printf(TEXT("Unable to find the running executable through /proc/self/exe: %s"),
                                       {FString::FromUtf8(Error.message())}));
        // For /opt/Game/Binaries/Linux/Game this gives /opt/Game/Binaries/Linux/.
        return FString::FromUtf8(Exe.parent_path().string()) + TEXT("/");
    }();
    return Cached;
}

FString FPaths::ResolveEngineDir(const FString& BaseDir, const TCHAR* ForeignEngineDir)
{
    // From /opt/Game/Binaries/Linux/ the three steps up lead to /opt/Engine/. The path is left
    // unnormalised, with its ".." parts.
    const FString DefaultDir = BaseDir + TEXT("../../../Engine/");
    if (HasBinaries(DefaultDir))
    {
        return DefaultDir;
    }
    // An empty foreign directory would name the working directory, which is
    // never what a game module means by it.
    if (ForeignEngineDir != nullptr && ForeignEngineDir[0] != 0 && HasBinaries(ForeignEngineDir))
    {
        return FString(ForeignEngineDir);
    }
    // With no binaries in either place the default still comes back, so a result doesn't prove
    // that the directory exists.
    return DefaultDir;
}

bool FPaths::DirectoryExists(const FString& Path)
{
    if (Path.IsEmpty())
    {
        return false;
    }
    std::error_code Error;
    return std::filesystem::is_directory(ToPath(Path), Error);
}
