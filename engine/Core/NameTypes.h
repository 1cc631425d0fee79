#pragma once

#include "Core/CoreString.h"

// An engine name: an index into the process-wide name table. Comparison is
// by index and ignores ASCII case; the text keeps the spelling first added.
class FName
{
public:
    constexpr FName() : Index(0) {}
    // Leaves the name as the storage holds it: for objects, named before their constructor runs.
    enum ENoInit
    {
        NoInit
    };
    explicit FName(ENoInit) {}
    FName(const TCHAR* Text);
    FName(const char* Utf8Text);
    FName(const FString& Text) : FName(*Text) {}

    // Finds a name without adding it; none when the table lacks it.
    static FName Find(const TCHAR* Text);

    bool IsNone() const { return Index == 0; }
    FString ToString() const;
    std::string ToUtf8() const { return ToString().ToUtf8(); }
    uint32 GetIndex() const { return Index; }

    friend bool operator==(FName A, FName B) { return A.Index == B.Index; }
    friend bool operator<(FName A, FName B) { return A.Index < B.Index; }

private:
    uint32 Index;
};

inline const FName NAME_None;

std::ostream& operator<<(std::ostream& Out, FName Name);

template <>
struct std::hash<FName>
{
    size_t operator()(FName N) const { return std::hash<uint32>()(N.GetIndex()); }
};
