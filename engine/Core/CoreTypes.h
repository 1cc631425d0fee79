/*
 * Fixes the integer and text type names the engine code builds on, and supplies macros for UTF-16
 * literals and flag enums.
 */
#pragma once
#include <type_traits>

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;

// Wide text is UTF-16 throughout the engine.
using TCHAR = char16_t;
using ANSICHAR = char;
using UTF8CHAR = char;

#define TEXT_PASTE(x) u##x
// The extra step lets an argument that is itself a macro expand before ## pastes the u prefix onto
// it.
#define TEXT(x) TEXT_PASTE(x)

// Use at namespace scope, beside the enum. With A = 5 and B = 6 the shared bit 4 makes HasAny true
// and HasAll false; with B = 0, HasAny is false and HasAll true.
#define ENUM_CLASS_FLAGS(Enum)                                                                                           \
    inline constexpr Enum operator|(Enum A, Enum B) { return Enum(std::underlying_type_t<Enum>(A) | std::underlying_type_t<Enum>(B)); } \
    inline constexpr Enum operator&(Enum A, Enum B) { return Enum(std::underlying_type_t<Enum>(A) & std::underlying_type_t<Enum>(B)); } \
    inline constexpr Enum operator~(Enum A) { return Enum(~std::underlying_type_t<Enum>(A)); }                          \
    inline constexpr Enum& operator|=(Enum& A, Enum B) { return A = A | B; }                                           \
    inline constexpr Enum& operator&=(Enum& A, Enum B) { return A = A & B; }                                           \
    inline constexpr bool EnumHasAnyFlags(Enum A, Enum B) { return std::underlying_type_t<Enum>(A & B) != 0; }         \
    inline constexpr bool EnumHasAllFlags(Enum A, Enum B) { return (A & B) == B; }
