#pragma once

#include "Core/CoreTypes.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Length of a zero-terminated wide text.
SIZE_T WideLength(const TCHAR* Text);

// The engine's string: UTF-16 text with conversions to and from UTF-8.
class FString
{
public:
    FString() = default;
    FString(const TCHAR* Text) : Data(Text ? Text : u"") {}
    FString(std::u16string_view Text) : Data(Text) {}
    FString(std::u16string Text) : Data(std::move(Text)) {}

    static FString FromUtf8(std::string_view Utf8);
    std::string ToUtf8() const;

    const TCHAR* operator*() const { return Data.c_str(); }
    const std::u16string& Str() const { return Data; }
    int32 Len() const { return int32(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }

    bool Contains(std::u16string_view Sub) const { return Data.find(Sub) != std::u16string::npos; }
    // Index of the last occurrence, or -1.
    int32 FindLast(std::u16string_view Sub) const;
    FString Mid(int32 Start) const { return FString(Data.substr(size_t(Start))); }
    FString Left(int32 Count) const { return FString(Data.substr(0, size_t(Count))); }

    FString& operator+=(const FString& Other) { Data += Other.Data; return *this; }
    FString& operator+=(const TCHAR* Other) { Data += Other; return *this; }
    friend FString operator+(FString A, const FString& B) { A += B; return A; }
    friend FString operator+(FString A, const TCHAR* B) { A += B; return A; }
    friend bool operator==(const FString& A, const FString& B) = default;
    friend bool operator==(const FString& A, const TCHAR* B) { return A.Data == (B ? B : u""); }

    // Replaces each "%s" of Format with the next argument, in order; "%%" is a percent sign.
    static FString Printf(const TCHAR* Format, std::initializer_list<FString> Args);

private:
    std::u16string Data;
};

std::ostream& operator<<(std::ostream& Out, const FString& Text);

template <>
struct std::hash<FString>
{
    size_t operator()(const FString& S) const { return std::hash<std::u16string>()(S.Str()); }
};
