// Registration tables of the script package "/Script/Korvanth".
#include "CoreUObject/UObjectRegistration.h"

UPackage* Z_Construct_UPackage__Script_Korvanth();
UFunction* Z_Construct_UDelegateFunction_Korvanth_OnPickUp__DelegateSignature();

namespace
{
FPackageRegistrationInfo Z_Registration_Info_UPackage__Script_Korvanth;
}

// Builds the package on the first call and hands back the same object afterwards, so the class
// tables that name it as a dependency share one outer.
UPackage* Z_Construct_UPackage__Script_Korvanth()
{
    if (!Z_Registration_Info_UPackage__Script_Korvanth.OuterSingleton)
    {
        // Functions owned by the package itself rather than by a class. The literal 1 after the
        // array in PackageParams is its length and must grow with it.
        static UObject* (*const SingletonFuncArray[])() = {
            +[]() -> UObject* { return Z_Construct_UDelegateFunction_Korvanth_OnPickUp__DelegateSignature(); },
        };
        static const CodeGen::FPackageParams PackageParams = {
            "/Script/Korvanth",
            SingletonFuncArray,
            1,
            PKG_CompiledIn | PKG_None,
            0x5B1D0C3Au,
            0x8E4F27A1u,
        };
        CodeGen::ConstructUPackage(Z_Registration_Info_UPackage__Script_Korvanth.OuterSingleton, PackageParams);
    }
    return Z_Registration_Info_UPackage__Script_Korvanth.OuterSingleton;
}

namespace
{
struct FRegisterPackage
{
    // Runs during static initialisation. The construct function is handed over by its address and
    // is not called here.
    FRegisterPackage()
    {
        RegisterCompiledInInfo(&Z_Construct_UPackage__Script_Korvanth, TEXT("/Script/Korvanth"),
                               Z_Registration_Info_UPackage__Script_Korvanth, FPackageReloadVersionInfo{});
    }
};
const FRegisterPackage GRegisterPackage;
} // namespace
