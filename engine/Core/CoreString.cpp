/*
 * Converts between UTF-8 and the UTF-16 text that FString holds, and supplies its search,
 * formatting and stream output. Output goes through ToUtf8.
 */
#include "Core/CoreString.h"

#include <ostream>

// Counts UTF-16 units up to the terminator; null counts as empty.
SIZE_T WideLength(const TCHAR* Text)
{
    SIZE_T N = 0;
    while (Text && Text[N])
    {
        ++N;
    }
    return N;
}

// The lead byte gives the first bits and the number of bytes to follow, each of which adds six
// bits: E2 82 AC becomes 2, 0x82, then 0x20AC. A stray or cut-off sequence yields U+FFFD.
FString FString::FromUtf8(std::string_view In)
{
    std::u16string Out;
    Out.reserve(In.size());
    for (size_t I = 0; I < In.size();)
    {
        const uint8 C = uint8(In[I]);
        uint32 Code = 0xFFFD;
        size_t Extra = 0;
        if (C < 0x80) { Code = C; }
        else if ((C & 0xE0) == 0xC0) { Code = C & 0x1F; Extra = 1; }
        else if ((C & 0xF0) == 0xE0) { Code = C & 0x0F; Extra = 2; }
        else if ((C & 0xF8) == 0xF0) { Code = C & 0x07; Extra = 3; }
        ++I;
        bool Valid = (C < 0x80) || Extra > 0;
        for (size_t K = 0; K < Extra; ++K, ++I)
        {
            // The byte that breaks a sequence is not consumed, so C3 41 gives U+FFFD and then A.
            if (I >= In.size() || (uint8(In[I]) & 0xC0) != 0x80) { Valid = false; break; }
            Code = (Code << 6) | (uint8(In[I]) & 0x3F);
        }
        if (!Valid) { Code = 0xFFFD; }
        if (Code >= 0x10000)
        {
            // Splits a code above 0xFFFF into two surrogates: 0x1F600 leaves 0xF600, which gives
            // D83D and DE00.
            Code -= 0x10000;
            Out.push_back(char16_t(0xD800 + (Code >> 10)));
            Out.push_back(char16_t(0xDC00 + (Code & 0x3FF)));
        }
        else
        {
            Out.push_back(char16_t(Code));
        }
    }
    return FString(std::move(Out));
}

std::string FString::ToUtf8() const
{
    std::string Out;
    Out.reserve(Data.size());
    for (size_t I = 0; I < Data.size(); ++I)
    {
        uint32 Code = Data[I];
        if (Code >= 0xD800 && Code < 0xDC00 && I + 1 < Data.size() && Data[I + 1] >= 0xDC00 && Data[I + 1] < 0xE000)
        {
            // Joins the pair again, and the extra increment skips its second half.
            Code = 0x10000 + ((Code - 0xD800) << 10) + (uint32(Data[I + 1]) - 0xDC00);
            ++I;
        }
        if (Code < 0x80) { Out.push_back(char(Code)); }
        else if (Code < 0x800) { Out.push_back(char(0xC0 | (Code >> 6))); Out.push_back(char(0x80 | (Code & 0x3F))); }
        else if (Code < 0x10000)
        {
            Out.push_back(char(0xE0 | (Code >> 12)));
            Out.push_back(char(0x80 | ((Code >> 6) & 0x3F)));
            Out.push_back(char(0x80 | (Code & 0x3F)));
        }
        else
        {
            Out.push_back(char(0xF0 | (Code >> 18)));
            Out.push_back(char(0x80 | ((Code >> 12) & 0x3F)));
            Out.push_back(char(0x80 | ((Code >> 6) & 0x3F)));
            Out.push_back(char(0x80 | (Code & 0x3F)));
        }
    }
    return Out;
}

// The position is in UTF-16 units; -1 means not found.
int32 FString::FindLast(std::u16string_view Sub) const
{
    const size_t At = Data.rfind(Sub);
    return At == std::u16string::npos ? -1 : int32(At);
}

FString FString::Printf(const TCHAR* Format, std::initializer_list<FString> Args)
{
    std::u16string Out;
    auto Next = Args.begin();
    for (const TCHAR* P = Format; P && *P; ++P)
    {
        if (P[0] == u'%' && P[1] == u's')
        {
            // With too few arguments a %s vanishes, and surplus arguments are ignored. Other
            // sequences such as %d are copied unchanged.
            if (Next != Args.end()) { Out += Next->Str(); ++Next; }
            ++P;
        }
        else if (P[0] == u'%' && P[1] == u'%')
        {
            Out.push_back(u'%');
            ++P;
        }
        else
        {
            Out.push_back(*P);
        }
    }
    return FString(std::move(Out));
}

std::ostream& operator<<(std::ostream& Out, const FString& Text)
{
    return Out << Text.ToUtf8();
}
