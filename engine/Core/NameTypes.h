#pragma once

#include "Core/CoreString.h"

#include <string_view>

// An engine name: a base text from the process-wide name table plus a number,
// so that "WeaponLight_17" is the entry "WeaponLight" with number 17 and the
// table grows with distinct base texts, not with numbered objects. Comparison
// is by the pair and ignores ASCII case; the text keeps the spelling the base
// was first added with.
class FName
{
public:
    constexpr FName() : Index(0), Number(NAME_NO_NUMBER) {}
    // Leaves the name as the storage holds it: for objects, named before their constructor runs.
    enum ENoInit
    {
        NoInit
    };
    explicit FName(ENoInit) {}
    FName(const TCHAR* Text);
    FName(const char* Utf8Text);
    FName(const FString& Text) : FName(*Text) {}
    // The same base with another number (NAME_NO_NUMBER for none).
    FName(FName Base, uint32 InNumber) : Index(Base.Index), Number(InNumber) {}
    // The whole text as the base, trailing digits included, with the number given.
    FName(const TCHAR* PlainText, uint32 InNumber);

    // The stored number is the printed one plus one, so that 0 means "no number" and "Name_0" keeps its "_0".
    static constexpr uint32 NAME_NO_NUMBER = 0;

    // Finds a name without adding it; none when the table lacks its base.
    static FName Find(const TCHAR* Text);
    static FName Find(std::u16string_view Text);

    bool IsNone() const { return Index == 0 && Number == NAME_NO_NUMBER; }
    FString ToString() const;
    std::string ToUtf8() const { return ToString().ToUtf8(); }
    // The base text alone, without the number.
    FString GetPlainNameString() const;
    uint32 GetComparisonIndex() const { return Index; }
    uint32 GetNumber() const { return Number; }

    // How many distinct base texts the table holds, the none name included.
    static int32 GetNameTableEntryCount();

    friend bool operator==(FName A, FName B) { return A.Index == B.Index && A.Number == B.Number; }
    friend bool operator<(FName A, FName B) { return A.Index != B.Index ? A.Index < B.Index : A.Number < B.Number; }

private:
    uint32 Index;
    uint32 Number;
};

inline const FName NAME_None;

std::ostream& operator<<(std::ostream& Out, FName Name);

template <>
struct std::hash<FName>
{
    size_t operator()(FName N) const
    {
        return size_t((uint64(N.GetComparisonIndex()) << 32 | N.GetNumber()) * 0x9E3779B97F4A7C15ull);
    }
};
