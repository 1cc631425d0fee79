/*
 * Answers what kind of input a key name stands for, from one table that is built on first use. The
 * queries of FKey and EKeys all look the name up through FindDetails, and a name missing from the
 * table makes a key invalid, of kind Unknown and not relative.
 */
#include "EnhancedInput/InputCoreTypes.h"

#include <ostream>
#include <unordered_map>

namespace
{
struct FKeyDetails
{
    EKeyKind Kind = EKeyKind::Unknown;
    bool bRelative = false;
    // The 1-D axes of a 2-D axis.
    FName AxisX;
    // Both axis names stay empty for buttons and 1-D axes, so GetAxisPair checks the kind before
    // it reads them.
    FName AxisY;
};

// Built from names rather than from EKeys, so that it is sound to ask about a
// key from a static initialiser of any file.
const std::unordered_map<FName, FKeyDetails>& KeyTable()
{
    // The lambda runs once, on the first call, and the language makes that initialisation
    // thread-safe; later calls share the same constant table.
    static const std::unordered_map<FName, FKeyDetails> Table = []
    {
        std::unordered_map<FName, FKeyDetails> Out;
        // Gamepad triggers have two keys each: Gamepad_LeftTrigger here is a button, while
        // Gamepad_LeftTriggerAxis below is a 1-D axis.
        const char* const Buttons[] = {
            "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
            "W", "X", "Y", "Z", "Zero", "One", "Two", "Three", "Four", "SpaceBar", "Enter", "Escape", "Tab", "LeftShift",
            "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right",
            "LeftMouseButton", "RightMouseButton", "MiddleMouseButton", "Gamepad_FaceButton_Bottom",
            "Gamepad_FaceButton_Right", "Gamepad_FaceButton_Left", "Gamepad_FaceButton_Top", "Gamepad_LeftShoulder",
            "Gamepad_RightShoulder", "Gamepad_LeftTrigger", "Gamepad_RightTrigger",
        };
        for (const char* Name : Buttons)
        {
            Out[FName(Name)] = {EKeyKind::Button, false, {}, {}};
        }
        for (const char* Name : {"MouseX", "MouseY", "MouseWheelAxis"})
        {
            Out[FName(Name)] = {EKeyKind::Axis1D, true, {}, {}};
        }
        for (const char* Name : {"Gamepad_LeftX", "Gamepad_LeftY", "Gamepad_RightX", "Gamepad_RightY",
                                 "Gamepad_LeftTriggerAxis", "Gamepad_RightTriggerAxis"})
        {
            Out[FName(Name)] = {EKeyKind::Axis1D, false, {}, {}};
        }
        // A 2-D axis stores the names of its two parts, which must have entries of their own above
        // for the keys from GetAxisPair to be valid.
        Out[FName("Mouse2D")] = {EKeyKind::Axis2D, true, FName("MouseX"), FName("MouseY")};
        Out[FName("Gamepad_Left2D")] = {EKeyKind::Axis2D, false, FName("Gamepad_LeftX"), FName("Gamepad_LeftY")};
        Out[FName("Gamepad_Right2D")] = {EKeyKind::Axis2D, false, FName("Gamepad_RightX"), FName("Gamepad_RightY")};
        return Out;
    }();
    return Table;
}

const FKeyDetails* FindDetails(FName Name)
{
    const auto& Table = KeyTable();
    const auto It = Table.find(Name);
    // The pointer stays good after the call because the table is static and does not change once
    // built.
    return It == Table.end() ? nullptr : &It->second;
}
} // namespace

bool FKey::IsValid() const
{
    return FindDetails(KeyName) != nullptr;
}

EKeyKind FKey::GetKind() const
{
    return EKeys::GetKind(*this);
}

bool FKey::IsRelativeAxis() const
{
    const FKeyDetails* Details = FindDetails(KeyName);
    return Details && Details->bRelative;
}

std::ostream& operator<<(std::ostream& Out, const FKey& Key)
{
    return Out << Key.KeyName;
}

FKey EKeys::FindKey(FName Name)
{
    // An unknown name gives an invalid key rather than a key with that name, so callers can test
    // the result.
    return FindDetails(Name) ? FKey(Name) : FKey();
}

EKeyKind EKeys::GetKind(const FKey& Key)
{
    const FKeyDetails* Details = FindDetails(Key.KeyName);
    return Details ? Details->Kind : EKeyKind::Unknown;
}

bool EKeys::GetAxisPair(const FKey& Key, FKey& OutX, FKey& OutY)
{
    const FKeyDetails* Details = FindDetails(Key.KeyName);
    // On failure OutX and OutY are left untouched, so the result must be tested before they are
    // read.
    if (!Details || Details->Kind != EKeyKind::Axis2D)
    {
        return false;
    }
    OutX = FKey(Details->AxisX);
    OutY = FKey(Details->AxisY);
    return true;
}
