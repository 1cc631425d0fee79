/*
 * Gives class declarations their reflection vocabulary: specifier macros that vanish when
 * compiled, 32-bit and 64-bit flag enumerations, and the macro that builds a module class's body.
 * DECLARE_FLAG_OPERATORS follows an enumeration whose flags are to be combined and handed on as
 * the same type. GENERATED_BODY() expands to whatever CURRENT_CLASS_GENERATED_BODY means at the
 * point of use, so the class's own definition of that name must come first. The body it yields
 * ends under private, so members written after it stay private until the next access specifier.
 */
#pragma once

#include "Core/CoreTypes.h"

// Reflection specifiers. Declarations carry them for the reader; the
// registration tables beside each class are what the engine reads.
#define UCLASS(...)
// These take any argument list and expand to nothing, so the compiler never looks at the
// specifiers inside: a misspelled one still builds.
#define USTRUCT(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)

// Bitwise operators for a plain flag enumeration, which stays convertible to its integer.
#define DECLARE_FLAG_OPERATORS(Enum, Underlying)                                                                         \
    inline constexpr Enum operator|(Enum A, Enum B) { return Enum(Underlying(A) | Underlying(B)); }                     \
    inline constexpr Enum operator&(Enum A, Enum B) { return Enum(Underlying(A) & Underlying(B)); }                     \
    inline constexpr Enum operator~(Enum A) { return Enum(~Underlying(A)); }                                             \
    inline Enum& operator|=(Enum& A, Enum B) { return A = A | B; }                                                       \
    inline Enum& operator&=(Enum& A, Enum B) { return A = A & B; }

// One bit per flag. The fixed uint32 base makes every combination of bits a valid value of the
// enumeration, even one that no enumerator names.
enum EObjectFlags : uint32
{
    RF_NoFlags = 0,
    RF_Public = 1u << 0,
    RF_Standalone = 1u << 1,
    RF_MarkAsNative = 1u << 2,
    RF_Transactional = 1u << 3,
    RF_ClassDefaultObject = 1u << 4,
    RF_ArchetypeObject = 1u << 5,
    RF_Transient = 1u << 6,
    RF_MarkAsRootSet = 1u << 7,
    RF_DefaultSubObject = 1u << 8,
    RF_BeginDestroyed = 1u << 9,
    RF_FinishDestroyed = 1u << 10,
    RF_NeedInitialization = 1u << 11,
};
// Without these operators RF_Public | RF_Transient would be a plain integer (1 | 64 = 65), which
// C++ does not convert back to the enumeration. The complement also sets bits that no flag uses,
// so it is meant as a mask: Flags &= ~RF_Public clears bit 0 and keeps the rest.
DECLARE_FLAG_OPERATORS(EObjectFlags, uint32)

enum EClassFlags : uint32
{
    CLASS_None = 0,
    CLASS_Abstract = 1u << 0,
    CLASS_DefaultConfig = 1u << 1,
    CLASS_Config = 1u << 2,
    CLASS_Transient = 1u << 3,
    CLASS_Optional = 1u << 4,
    CLASS_MatchedSerializers = 1u << 5,
    CLASS_ProjectUserConfig = 1u << 6,
    CLASS_Native = 1u << 7,
    CLASS_NoExport = 1u << 8,
    CLASS_NotPlaceable = 1u << 9,
    CLASS_PerObjectConfig = 1u << 10,
    CLASS_ReplicationDataIsSetUp = 1u << 11,
    CLASS_EditInlineNew = 1u << 12,
    CLASS_CollapseCategories = 1u << 13,
    CLASS_Interface = 1u << 14,
    CLASS_CustomConstructor = 1u << 15,
    CLASS_Const = 1u << 16,
    CLASS_NeedsDeferredDependencyLoading = 1u << 17,
    CLASS_CompiledFromBlueprint = 1u << 18,
    CLASS_MinimalAPI = 1u << 19,
    CLASS_RequiredAPI = 1u << 20,
    CLASS_DefaultToInstanced = 1u << 21,
    CLASS_TokenStreamAssembled = 1u << 22,
    CLASS_HasInstancedReference = 1u << 23,
    CLASS_Hidden = 1u << 24,
    CLASS_Deprecated = 1u << 25,
    CLASS_HideDropDown = 1u << 26,
    CLASS_GlobalUserConfig = 1u << 27,
    CLASS_Intrinsic = 1u << 28,
    CLASS_Constructed = 1u << 29,
    CLASS_ConfigDoNotCheckDefaults = 1u << 30,
    // The last free bit: with bits 0 to 31 all taken, one more class flag needs a wider base type,
    // here and wherever the flags are stored. The unsigned 1u matters most on this line, since bit
    // 31 is the sign bit of a 32-bit int.
    CLASS_NewerVersionExists = 1u << 31,
};
// Must stand before CLASS_Inherit, whose initializer needs the constexpr operator| to get an
// EClassFlags rather than an integer. A flag missing from that mask stops at the class that sets
// it: CLASS_Abstract is not in it, so a class derived from an abstract one does not become
// abstract through the mask.
DECLARE_FLAG_OPERATORS(EClassFlags, uint32)

// Flags a derived class takes over from its base when it is built.
inline constexpr EClassFlags CLASS_Inherit = CLASS_Transient | CLASS_Optional | CLASS_DefaultConfig | CLASS_Config |
                                             CLASS_PerObjectConfig | CLASS_ConfigDoNotCheckDefaults | CLASS_NotPlaceable |
                                             CLASS_Const | CLASS_HasInstancedReference | CLASS_Deprecated |
                                             CLASS_DefaultToInstanced | CLASS_GlobalUserConfig | CLASS_ProjectUserConfig |
                                             CLASS_NeedsDeferredDependencyLoading;

// Has no flag operators, so combining two values gives an integer that must be cast back.
enum EClassCastFlags : uint64
{
    CASTCLASS_None = 0,
};

// The values are written out rather than counted, and there are gaps, such as 0x1000 between
// CPF_DisableEditOnTemplate and CPF_Transient. A new flag has to take a bit that no other line
// uses; the compiler accepts two names for one value without complaint.
enum EPropertyFlags : uint64
{
    CPF_None = 0,
    CPF_Edit = 0x0000000000000001,
    CPF_ConstParm = 0x0000000000000002,
    CPF_BlueprintVisible = 0x0000000000000004,
    CPF_ExportObject = 0x0000000000000008,
    CPF_BlueprintReadOnly = 0x0000000000000010,
    CPF_Net = 0x0000000000000020,
    CPF_EditFixedSize = 0x0000000000000040,
    CPF_Parm = 0x0000000000000080,
    // No parameter flag implies another. An output parameter that should also answer to CPF_Parm
    // needs both bits, 0x80 | 0x100 = 0x180.
    CPF_OutParm = 0x0000000000000100,
    CPF_ZeroConstructor = 0x0000000000000200,
    CPF_ReturnParm = 0x0000000000000400,
    CPF_DisableEditOnTemplate = 0x0000000000000800,
    CPF_Transient = 0x0000000000002000,
    CPF_Config = 0x0000000000004000,
    CPF_DisableEditOnInstance = 0x0000000000010000,
    CPF_EditConst = 0x0000000000020000,
    CPF_GlobalConfig = 0x0000000000040000,
    CPF_InstancedReference = 0x0000000000080000,
    CPF_DuplicateTransient = 0x0000000000200000,
    CPF_SaveGame = 0x0000000001000000,
    CPF_NoClear = 0x0000000002000000,
    CPF_ReferenceParm = 0x0000000008000000,
    CPF_BlueprintAssignable = 0x0000000010000000,
    CPF_Deprecated = 0x0000000020000000,
    CPF_IsPlainOldData = 0x0000000040000000,
    CPF_RepSkip = 0x0000000080000000,
    // From here on the flags lie above the low 32 bits. Passing them through a uint32 loses them
    // without an error: this one, 0x100000000, becomes 0.
    CPF_RepNotify = 0x0000000100000000,
    CPF_Interp = 0x0000000200000000,
    CPF_NonTransactional = 0x0000000400000000,
    CPF_EditorOnly = 0x0000000800000000,
    CPF_NoDestructor = 0x0000001000000000,
    CPF_AutoWeak = 0x0000004000000000,
    CPF_ContainsInstancedReference = 0x0000008000000000,
    CPF_AssetRegistrySearchable = 0x0000010000000000,
    CPF_SimpleDisplay = 0x0000020000000000,
    CPF_AdvancedDisplay = 0x0000040000000000,
    CPF_Protected = 0x0000080000000000,
    CPF_BlueprintCallable = 0x0000100000000000,
    CPF_BlueprintAuthorityOnly = 0x0000200000000000,
    CPF_TextExportTransient = 0x0000400000000000,
    CPF_NonPIEDuplicateTransient = 0x0000800000000000,
    CPF_ExposeOnSpawn = 0x0001000000000000,
    CPF_PersistentInstance = 0x0002000000000000,
    CPF_UObjectWrapper = 0x0004000000000000,
    CPF_HasGetValueTypeHash = 0x0008000000000000,
    CPF_NativeAccessSpecifierPublic = 0x0010000000000000,
    CPF_NativeAccessSpecifierProtected = 0x0020000000000000,
    CPF_NativeAccessSpecifierPrivate = 0x0040000000000000,
    CPF_SkipSerialization = 0x0080000000000000,
};
// The underlying type has to be uint64 here. With uint32, ~CPF_Edit would be 0xFFFFFFFE, and
// masking with it would clear CPF_RepNotify and every flag above it along with bit 0.
DECLARE_FLAG_OPERATORS(EPropertyFlags, uint64)

enum EFunctionFlags : uint32
{
    FUNC_None = 0,
    FUNC_Final = 0x00000001,
    FUNC_RequiredAPI = 0x00000002,
    FUNC_BlueprintAuthorityOnly = 0x00000004,
    FUNC_BlueprintCosmetic = 0x00000008,
    FUNC_Net = 0x00000040,
    FUNC_NetReliable = 0x00000080,
    FUNC_NetRequest = 0x00000100,
    FUNC_Exec = 0x00000200,
    FUNC_Native = 0x00000400,
    FUNC_Event = 0x00000800,
    FUNC_NetResponse = 0x00001000,
    FUNC_Static = 0x00002000,
    FUNC_NetMulticast = 0x00004000,
    FUNC_UbergraphFunction = 0x00008000,
    FUNC_MulticastDelegate = 0x00010000,
    // Public, private and protected are three separate bits, not one small number, so nothing in
    // the type keeps two of them from being set together. Code that changes a function's access
    // must clear the old bit as well as set the new one.
    FUNC_Public = 0x00020000,
    FUNC_Private = 0x00040000,
    FUNC_Protected = 0x00080000,
    FUNC_Delegate = 0x00100000,
    FUNC_NetServer = 0x00200000,
    FUNC_HasOutParms = 0x00400000,
    FUNC_HasDefaults = 0x00800000,
    FUNC_NetClient = 0x01000000,
    FUNC_DLLImport = 0x02000000,
    FUNC_BlueprintCallable = 0x04000000,
    FUNC_BlueprintEvent = 0x08000000,
    FUNC_BlueprintPure = 0x10000000,
    FUNC_EditorOnly = 0x20000000,
    FUNC_Const = 0x40000000,
    // The top bit of the 32. Test it with != 0 rather than > 0, because a copy held in a signed
    // 32-bit integer turns negative when it is set.
    FUNC_NetValidate = 0x80000000,
};
// For example, FUNC_Native | FUNC_Public is 0x400 | 0x20000 = 0x20400, and masking that with
// FUNC_Public gives 0x20000, which is nonzero but not 1.
DECLARE_FLAG_OPERATORS(EFunctionFlags, uint32)

enum EPackageFlags : uint32
{
    // Useful as a starting value, not as a question: UPackage::HasAnyPackageFlags(PKG_None) masks
    // with 0 and so answers false for any package.
    PKG_None = 0,
    PKG_NewlyCreated = 0x00000001,
    PKG_ClientOptional = 0x00000002,
    PKG_ServerSideOnly = 0x00000004,
    PKG_CompiledIn = 0x00000010,
    PKG_ContainsMap = 0x00020000,
};
// UPackage::SetPackageFlags assigns the result of | to its field, which compiles because the
// operator returns the enumeration. A combined argument to HasAnyPackageFlags asks for either
// flag: PKG_CompiledIn | PKG_ContainsMap is 0x20010, and one matching bit is enough.
DECLARE_FLAG_OPERATORS(EPackageFlags, uint32)

// Result parameter of a native function thunk.
#define RESULT_DECL [[maybe_unused]] void* const Z_Param__Result

// A module class's body. Its registration tables (the class's ".gen.cpp") are
// a friend, so they can describe private fields; its ".generated.h" names the
// class and its base:
//   #define CURRENT_CLASS_GENERATED_BODY DECLARE_GENERATED_CLASS(AMyActor, AActor)
#define GENERATED_BODY() CURRENT_CLASS_GENERATED_BODY
#define DECLARE_GENERATED_CLASS(TClass, TSuperClass)                                                                     \
private:                                                                                                                 \
    friend struct Z_Construct_UClass_##TClass##_Statics;                                                                 \
                                                                                                                         \
public:                                                                                                                  \
    using Super = TSuperClass;                                                                                           \
    using ThisClass = TClass;                                                                                            \
    /* The class accessor: the bare class, made on first use. */                                                       \
    static UClass* StaticClass();                                                                                        \
    static void __DefaultConstructor(const FObjectInitializer& X) { ConstructInPlace<TClass>(X); }                       \
                                                                                                                         \
private:
