/*
 * Stores each distinct name once and hands out its position as the name's identity. Construction
 * adds missing text while Find only looks, and both go through FindOrAdd; ToString reads the
 * stored spelling back. A shared mutex guards the table.
 */
#include "Core/NameTypes.h"

#include <deque>
#include <mutex>
#include <ostream>
#include <shared_mutex>
#include <unordered_map>

namespace
{
struct FNameTable
{
    std::shared_mutex Lock;
    // Index 0 is taken by "None", matching a default-constructed FName.
    std::deque<std::u16string> Entries{std::u16string(u"None")};
    std::unordered_map<std::u16string, uint32> ByFoldedText;

    static std::u16string Fold(std::u16string_view Text)
    {
        std::u16string Out(Text);
        for (char16_t& C : Out)
        {
            // Only A to Z change; accented letters keep their case and so stay distinct.
            if (C >= u'A' && C <= u'Z') { C = char16_t(C - u'A' + u'a'); }
        }
        return Out;
    }

    uint32 FindOrAdd(std::u16string_view Text, bool bAdd)
    {
        if (Text.empty()) { return 0; }
        std::u16string Key = Fold(Text);
        if (Key == u"none") { return 0; }
        {
            // The shared lock must end before the exclusive one is taken, or the thread would
            // block on itself.
            std::shared_lock Read(Lock);
            if (auto It = ByFoldedText.find(Key); It != ByFoldedText.end()) { return It->second; }
        }
        if (!bAdd) { return 0; }
        std::unique_lock Write(Lock);
        // Another thread may have added the key between the locks, so this checks again. The first
        // new name gets index 1.
        auto [It, bInserted] = ByFoldedText.try_emplace(std::move(Key), uint32(Entries.size()));
        if (bInserted) { Entries.emplace_back(Text); }
        return It->second;
    }

    std::u16string Text(uint32 Index)
    {
        std::shared_lock Read(Lock);
        return Entries[Index];
    }
};

// Built on first use so that names made from static initialisers find it ready.
FNameTable& Table()
{
    static FNameTable Instance;
    return Instance;
}
} // namespace

FName::FName(const TCHAR* Text) : Index(Table().FindOrAdd(Text ? std::u16string_view(Text) : std::u16string_view(), true)) {}

FName::FName(const char* Utf8Text) : FName(*FString::FromUtf8(Utf8Text ? Utf8Text : "")) {}

FName FName::Find(const TCHAR* Text)
{
    FName Out;
    Out.Index = Table().FindOrAdd(Text ? std::u16string_view(Text) : std::u16string_view(), false);
    return Out;
}

FString FName::ToString() const
{
    return FString(Table().Text(Index));
}

std::ostream& operator<<(std::ostream& Out, FName Name)
{
    return Out << Name.ToUtf8();
}
