#include "Core/NameTypes.h"

#include "Core/Check.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

namespace
{
constexpr char16_t FoldChar(char16_t C)
{
    return char16_t(C + (char16_t(C - u'A') < 26u ? 32 : 0));
}

// Four UTF-16 units at a time. Units at or above 0x8000 would carry between
// lanes: a word holding one is folded unit by unit.
constexpr uint64 LaneHighBits = 0x8000800080008000ull;

uint64 LoadWord(const char16_t* Text)
{
    uint64 Word;
    std::memcpy(&Word, Text, sizeof(Word));
    return Word;
}

uint64 FoldWord(uint64 Word)
{
    if (Word & LaneHighBits) [[unlikely]]
    {
        uint64 Folded = 0;
        for (int32 Lane = 0; Lane < 4; ++Lane)
        {
            Folded |= uint64(FoldChar(char16_t(Word >> (16 * Lane)))) << (16 * Lane);
        }
        return Folded;
    }
    const uint64 AtLeastA = Word + 0x7FBF7FBF7FBF7FBFull;
    const uint64 AboveZ = Word + 0x7FA57FA57FA57FA5ull;
    return Word | ((AtLeastA & ~AboveZ & LaneHighBits) >> 10);
}

// Hashed as folded, so that texts differing only in ASCII case meet, without a folded copy.
uint32 HashFolded(std::u16string_view Text)
{
    uint64 Hash = 0x243F6A8885A308D3ull ^ Text.size();
    size_t Position = 0;
    for (; Position + 4 <= Text.size(); Position += 4)
    {
        Hash = (Hash ^ FoldWord(LoadWord(Text.data() + Position))) * 0x9E3779B97F4A7C15ull;
        Hash ^= Hash >> 29;
    }
    uint64 Tail = 0;
    for (size_t Shift = 0; Position < Text.size(); ++Position, Shift += 16)
    {
        Tail |= uint64(FoldChar(Text[Position])) << Shift;
    }
    Hash = (Hash ^ Tail) * 0xBF58476D1CE4E5B9ull;
    Hash ^= Hash >> 31;
    return uint32(Hash) ^ uint32(Hash >> 32);
}

bool EqualsFolded(std::u16string_view A, std::u16string_view B)
{
    if (A.size() != B.size())
    {
        return false;
    }
    size_t Position = 0;
    for (; Position + 4 <= A.size(); Position += 4)
    {
        const uint64 WordA = LoadWord(A.data() + Position);
        const uint64 WordB = LoadWord(B.data() + Position);
        if (WordA != WordB && FoldWord(WordA) != FoldWord(WordB))
        {
            return false;
        }
    }
    for (; Position < A.size(); ++Position)
    {
        if (A[Position] != B[Position] && FoldChar(A[Position]) != FoldChar(B[Position]))
        {
            return false;
        }
    }
    return true;
}

// "Base_<digits>" splits when the digits have no leading zero (but "0" alone)
// and the stored number, the value plus one, fits its type.
struct FSplitName
{
    std::u16string_view Base;
    uint32 Number = FName::NAME_NO_NUMBER;
};

FSplitName SplitNumber(std::u16string_view Text)
{
    size_t FirstDigit = Text.size();
    while (FirstDigit > 0 && Text[FirstDigit - 1] >= u'0' && Text[FirstDigit - 1] <= u'9')
    {
        --FirstDigit;
    }
    const size_t Digits = Text.size() - FirstDigit;
    const bool bSplits = Digits > 0 && FirstDigit >= 2 && Text[FirstDigit - 1] == u'_' &&
                         (Text[FirstDigit] != u'0' || Digits == 1) && Digits <= 10;
    if (!bSplits)
    {
        return {Text, FName::NAME_NO_NUMBER};
    }
    uint64 Value = 0;
    for (size_t Position = FirstDigit; Position < Text.size(); ++Position)
    {
        Value = Value * 10 + uint64(Text[Position] - u'0');
    }
    if (Value + 1 > std::numeric_limits<uint32>::max())
    {
        return {Text, FName::NAME_NO_NUMBER};
    }
    return {Text.substr(0, FirstDigit - 1), uint32(Value + 1)};
}

// Written once, never moved or changed: readers reach it without a lock.
struct FNameEntry
{
    uint32 Hash;
    uint32 Length;
    const char16_t* Text;
    std::u16string_view View() const { return {Text, Length}; }
};

// Finding a name takes no lock: entries and their chunks never move, and a
// slot of the hash table is written once, after the entry it points at. A
// table outgrown is kept, unchanged, for readers that still hold it; a reader
// that misses there takes the lock before it adds, and finds what was added.
class FNameTable
{
public:
    FNameTable()
    {
        Publish(AddEntryLocked(u"None", HashFolded(u"none")));
        InstallTable(1024, 1);
    }

    uint32 FindOrAdd(std::u16string_view Base, bool bAdd)
    {
        const uint32 Hash = HashFolded(Base);
        uint32 Index = 0;
        if (FindIn(*CurrentTable.load(std::memory_order_acquire), Base, Hash, Index) || !bAdd)
        {
            return Index;
        }
        std::lock_guard Guard(WriteLock);
        if (FindIn(*CurrentTable.load(std::memory_order_relaxed), Base, Hash, Index))
        {
            return Index;
        }
        Index = AddEntryLocked(Base, Hash);
        FHashTable& Table = *CurrentTable.load(std::memory_order_relaxed);
        if ((EntryCount.load(std::memory_order_relaxed) + 1) * 2 > Table.Mask + 1)
        {
            InstallTable((Table.Mask + 1) * 2, Index);
        }
        Insert(*CurrentTable.load(std::memory_order_relaxed), *EntryAt(Index), Index);
        Publish(Index);
        return Index;
    }

    const FNameEntry* EntryAt(uint32 Index) const
    {
        FNameEntry* Chunk = Chunks[Index >> ChunkBits].load(std::memory_order_acquire);
        return &Chunk[Index & (ChunkSize - 1)];
    }

    int32 Num() const { return int32(EntryCount.load(std::memory_order_acquire)); }

private:
    static constexpr uint32 ChunkBits = 14;
    static constexpr uint32 ChunkSize = 1u << ChunkBits;
    static constexpr uint32 MaxChunks = 1u << 14;
    static constexpr size_t TextBlockChars = 32768;

    struct FHashTable
    {
        explicit FHashTable(uint32 Capacity) : Mask(Capacity - 1), Slots(new std::atomic<uint64>[Capacity])
        {
            for (uint32 Slot = 0; Slot < Capacity; ++Slot)
            {
                Slots[Slot].store(0, std::memory_order_relaxed);
            }
        }
        uint32 Mask;
        // The base's hash above, its index plus one below; 0 is empty.
        std::unique_ptr<std::atomic<uint64>[]> Slots;
    };

    bool FindIn(const FHashTable& Table, std::u16string_view Base, uint32 Hash, uint32& OutIndex) const
    {
        for (uint32 Slot = Hash & Table.Mask;; Slot = (Slot + 1) & Table.Mask)
        {
            const uint64 Value = Table.Slots[Slot].load(std::memory_order_acquire);
            if (Value == 0)
            {
                return false;
            }
            if (uint32(Value >> 32) == Hash)
            {
                const uint32 Index = uint32(Value) - 1;
                if (EqualsFolded(EntryAt(Index)->View(), Base))
                {
                    OutIndex = Index;
                    return true;
                }
            }
        }
    }

    static void Insert(FHashTable& Table, const FNameEntry& Entry, uint32 Index)
    {
        uint32 Slot = Entry.Hash & Table.Mask;
        while (Table.Slots[Slot].load(std::memory_order_relaxed) != 0)
        {
            Slot = (Slot + 1) & Table.Mask;
        }
        Table.Slots[Slot].store(uint64(Entry.Hash) << 32 | (Index + 1), std::memory_order_release);
    }

    // Finds run without the lock, so a grown table is filled with the first
    // EntriesToCopy entries before anyone can see it; tables it replaces stay
    // alive for finds still walking them.
    void InstallTable(uint32 Capacity, uint32 EntriesToCopy)
    {
        Tables.push_back(std::make_unique<FHashTable>(Capacity));
        FHashTable& Table = *Tables.back();
        for (uint32 Existing = 0; Existing < EntriesToCopy; ++Existing)
        {
            Insert(Table, *EntryAt(Existing), Existing);
        }
        CurrentTable.store(&Table, std::memory_order_release);
    }

    uint32 AddEntryLocked(std::u16string_view Text, uint32 Hash)
    {
        const uint32 Index = EntryCount.load(std::memory_order_relaxed);
        check(Index < MaxChunks * ChunkSize);
        if (TextBlockUsed + Text.size() > TextBlockCapacity)
        {
            TextBlockCapacity = std::max(TextBlockChars, Text.size());
            TextBlocks.push_back(std::make_unique<char16_t[]>(TextBlockCapacity));
            TextBlockUsed = 0;
        }
        char16_t* Stored = TextBlocks.back().get() + TextBlockUsed;
        std::memcpy(Stored, Text.data(), Text.size() * sizeof(char16_t));
        TextBlockUsed += Text.size();

        std::atomic<FNameEntry*>& Chunk = Chunks[Index >> ChunkBits];
        if (!Chunk.load(std::memory_order_relaxed))
        {
            OwnedChunks.push_back(std::make_unique<FNameEntry[]>(ChunkSize));
            Chunk.store(OwnedChunks.back().get(), std::memory_order_release);
        }
        Chunk.load(std::memory_order_relaxed)[Index & (ChunkSize - 1)] = FNameEntry{Hash, uint32(Text.size()), Stored};
        return Index;
    }

    void Publish(uint32 Index) { EntryCount.store(Index + 1, std::memory_order_release); }

    std::mutex WriteLock;
    std::atomic<uint32> EntryCount{0};
    std::atomic<FHashTable*> CurrentTable{nullptr};
    std::vector<std::unique_ptr<FHashTable>> Tables;
    std::unique_ptr<std::atomic<FNameEntry*>[]> Chunks{new std::atomic<FNameEntry*>[MaxChunks]()};
    std::vector<std::unique_ptr<FNameEntry[]>> OwnedChunks;
    std::vector<std::unique_ptr<char16_t[]>> TextBlocks;
    size_t TextBlockUsed = 0;
    size_t TextBlockCapacity = 0;
};

// Built on first use so that names made from static initialisers find it ready.
FNameTable& Table()
{
    static FNameTable Instance;
    return Instance;
}

// The none name has no number of its own, so "None" and "" are the same name
// but "None_3" is not.
void Resolve(std::u16string_view Text, bool bAdd, uint32& OutIndex, uint32& OutNumber)
{
    const FSplitName Split = SplitNumber(Text);
    OutIndex = Split.Base.empty() ? 0 : Table().FindOrAdd(Split.Base, bAdd);
    OutNumber = OutIndex == 0 && !EqualsFolded(Split.Base, u"None") ? FName::NAME_NO_NUMBER : Split.Number;
}
} // namespace

FName::FName(const TCHAR* Text)
{
    Resolve(Text ? std::u16string_view(Text) : std::u16string_view(), true, Index, Number);
}

FName::FName(const TCHAR* PlainText, uint32 InNumber)
{
    const std::u16string_view Text(PlainText ? PlainText : u"");
    Index = Text.empty() ? 0 : Table().FindOrAdd(Text, true);
    Number = InNumber;
}

FName::FName(const char* Utf8Text)
{
    // Plain ASCII, the common case, is widened on the stack.
    char16_t Buffer[128];
    size_t Length = 0;
    const char* Text = Utf8Text ? Utf8Text : "";
    while (Text[Length] && Length < std::size(Buffer) && static_cast<unsigned char>(Text[Length]) < 0x80)
    {
        Buffer[Length] = char16_t(Text[Length]);
        ++Length;
    }
    if (Text[Length] == '\0')
    {
        Resolve(std::u16string_view(Buffer, Length), true, Index, Number);
        return;
    }
    *this = FName(*FString::FromUtf8(Text));
}

FName FName::Find(const TCHAR* Text)
{
    return Find(Text ? std::u16string_view(Text) : std::u16string_view());
}

FName FName::Find(std::u16string_view Text)
{
    FName Out;
    Resolve(Text, false, Out.Index, Out.Number);
    return Out;
}

FString FName::GetPlainNameString() const
{
    return FString(Table().EntryAt(Index)->View());
}

FString FName::ToString() const
{
    std::u16string Text(Table().EntryAt(Index)->View());
    if (Number != NAME_NO_NUMBER)
    {
        Text += u'_';
        for (char C : std::to_string(Number - 1))
        {
            Text += char16_t(C);
        }
    }
    return FString(std::move(Text));
}

int32 FName::GetNameTableEntryCount()
{
    return Table().Num();
}

std::ostream& operator<<(std::ostream& Out, FName Name)
{
    return Out << Name.ToUtf8();
}
