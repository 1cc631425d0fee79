/*
 * Defines keys as plain names, with the events and kinds that go with them. An FKey carries
 * nothing but its FName: validity, kind and relative movement are looked up by that name each time
 * they are asked for, so a key can be made from any text and tested afterwards. EKeys supplies
 * constants for the known names and the lookups that work on them.
 */
#pragma once

#include "Core/NameTypes.h"

#include <functional>

// What happened to a key. The numbers are written out, so reordering the lines does not change a
// value; FInputScript sends only IE_Pressed and IE_Released.
enum EInputEvent : uint8
{
    IE_Pressed = 0,
    IE_Released = 1,
    IE_Repeat = 2,
    IE_DoubleClick = 3,
    IE_Axis = 4,
};

// What a key reports: a button is down or up; a 1-D axis has a value along X;
// a 2-D axis is made of two 1-D axes, its X and Y.
enum class EKeyKind : uint8
{
    // The answer for a name that is not in the key table, including that of the default key.
    Unknown,
    Button,
    Axis1D,
    Axis2D,
};

// A physical input, known by name. Names compare without case, as names do.
struct FKey
{
    // The whole state of a key. Any name is accepted here, and IsValid tells whether the table
    // knows it.
    FName KeyName;

    FKey() = default;
    // The constructors are not explicit, so a name or a literal converts to a key by itself. A
    // mistyped literal therefore compiles and shows up only at run time, as an invalid key.
    FKey(FName InName) : KeyName(InName) {}
    FKey(const char* InName) : KeyName(InName) {}
    FKey(const TCHAR* InName) : KeyName(InName) {}

    FName GetFName() const { return KeyName; }
    FString ToString() const { return KeyName.ToString(); }
    // One of the keys in EKeys.
    bool IsValid() const;
    EKeyKind GetKind() const;
    // This test and the three below are false for an unknown key, so a false IsButton does not
    // mean that the key is an axis.
    bool IsButton() const { return GetKind() == EKeyKind::Button; }
    // True for both axis kinds. A 2-D axis costs two table lookups, because the first comparison
    // fails.
    bool IsAnalog() const { return GetKind() == EKeyKind::Axis1D || GetKind() == EKeyKind::Axis2D; }
    bool IsAxis1D() const { return GetKind() == EKeyKind::Axis1D; }
    bool IsAxis2D() const { return GetKind() == EKeyKind::Axis2D; }
    // Its value is the movement of the current frame rather than a position that persists.
    bool IsRelativeAxis() const;

    // Keys made separately from the same name are equal, so a key built from text matches its
    // constant in EKeys.
    friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
};

// Must hash exactly what operator== compares; otherwise equal keys could land in different buckets
// of an unordered container and not be found.
template <>
struct std::hash<FKey>
{
    size_t operator()(const FKey& Key) const { return std::hash<FName>()(Key.KeyName); }
};

std::ostream& operator<<(std::ostream& Out, const FKey& Key);

// Constants for the known keys, plus lookups by name. A constant holds only a name, so one added
// here stays invalid until the table in InputCoreTypes.cpp lists the same name.
struct EKeys
{
    // Default-built, so its name is not in the table. FindKey returns a key equal to this one when
    // it does not know a name.
    static inline const FKey Invalid{};

    static inline const FKey A{"A"};
    static inline const FKey B{"B"};
    static inline const FKey C{"C"};
    static inline const FKey D{"D"};
    static inline const FKey E{"E"};
    static inline const FKey F{"F"};
    static inline const FKey G{"G"};
    static inline const FKey H{"H"};
    static inline const FKey I{"I"};
    static inline const FKey J{"J"};
    static inline const FKey K{"K"};
    static inline const FKey L{"L"};
    static inline const FKey M{"M"};
    static inline const FKey N{"N"};
    static inline const FKey O{"O"};
    static inline const FKey P{"P"};
    static inline const FKey Q{"Q"};
    static inline const FKey R{"R"};
    static inline const FKey S{"S"};
    static inline const FKey T{"T"};
    static inline const FKey U{"U"};
    static inline const FKey V{"V"};
    static inline const FKey W{"W"};
    static inline const FKey X{"X"};
    static inline const FKey Y{"Y"};
    static inline const FKey Z{"Z"};
    static inline const FKey Zero{"Zero"};
    static inline const FKey One{"One"};
    static inline const FKey Two{"Two"};
    static inline const FKey Three{"Three"};
    static inline const FKey Four{"Four"};
    static inline const FKey SpaceBar{"SpaceBar"};
    static inline const FKey Enter{"Enter"};
    static inline const FKey Escape{"Escape"};
    static inline const FKey Tab{"Tab"};
    static inline const FKey LeftShift{"LeftShift"};
    static inline const FKey RightShift{"RightShift"};
    static inline const FKey LeftControl{"LeftControl"};
    static inline const FKey RightControl{"RightControl"};
    static inline const FKey LeftAlt{"LeftAlt"};
    static inline const FKey RightAlt{"RightAlt"};
    static inline const FKey Up{"Up"};
    static inline const FKey Down{"Down"};
    static inline const FKey Left{"Left"};
    static inline const FKey Right{"Right"};

    static inline const FKey LeftMouseButton{"LeftMouseButton"};
    static inline const FKey RightMouseButton{"RightMouseButton"};
    static inline const FKey MiddleMouseButton{"MiddleMouseButton"};
    static inline const FKey MouseX{"MouseX"};
    static inline const FKey MouseY{"MouseY"};
    // Stands for MouseX and MouseY together; GetAxisPair gives those two keys for it.
    static inline const FKey Mouse2D{"Mouse2D"};
    static inline const FKey MouseWheelAxis{"MouseWheelAxis"};

    static inline const FKey Gamepad_LeftX{"Gamepad_LeftX"};
    static inline const FKey Gamepad_LeftY{"Gamepad_LeftY"};
    static inline const FKey Gamepad_Left2D{"Gamepad_Left2D"};
    static inline const FKey Gamepad_RightX{"Gamepad_RightX"};
    static inline const FKey Gamepad_RightY{"Gamepad_RightY"};
    static inline const FKey Gamepad_Right2D{"Gamepad_Right2D"};
    // The analog side of the trigger. Gamepad_LeftTrigger is a separate button key, and the two do
    // not compare equal.
    static inline const FKey Gamepad_LeftTriggerAxis{"Gamepad_LeftTriggerAxis"};
    static inline const FKey Gamepad_RightTriggerAxis{"Gamepad_RightTriggerAxis"};
    static inline const FKey Gamepad_FaceButton_Bottom{"Gamepad_FaceButton_Bottom"};
    static inline const FKey Gamepad_FaceButton_Right{"Gamepad_FaceButton_Right"};
    static inline const FKey Gamepad_FaceButton_Left{"Gamepad_FaceButton_Left"};
    static inline const FKey Gamepad_FaceButton_Top{"Gamepad_FaceButton_Top"};
    static inline const FKey Gamepad_LeftShoulder{"Gamepad_LeftShoulder"};
    static inline const FKey Gamepad_RightShoulder{"Gamepad_RightShoulder"};
    static inline const FKey Gamepad_LeftTrigger{"Gamepad_LeftTrigger"};
    static inline const FKey Gamepad_RightTrigger{"Gamepad_RightTrigger"};

    // The key of that name, or Invalid.
    static FKey FindKey(FName Name);
    // Gives Unknown for a key that is not in the table.
    static EKeyKind GetKind(const FKey& Key);
    // The two 1-D axes a 2-D axis is made of; false for any other key.
    static bool GetAxisPair(const FKey& Key, FKey& OutX, FKey& OutY);
};
