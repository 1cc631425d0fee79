// The weapons' content: two pick-ups (a rifle holding the light weapon and a
// launcher holding the heavy one), the projectile they fire, the fire input
// and the event code that hands a picked-up weapon to the character. As
// content does, it reaches the module's classes only through reflection.
#include "content/WeaponContent.h"

#include "Core/Logging.h"
#include "CoreUObject/ContentClass.h"
#include "CoreUObject/ContentLoader.h"
#include "CoreUObject/GarbageCollection.h"
#include "CoreUObject/ScriptDelegates.h"
#include "EnhancedInput/EnhancedInputComponent.h"
#include "EnhancedInput/EnhancedInputSubsystems.h"
#include "EnhancedInput/InputAction.h"
#include "EnhancedInput/InputCoreTypes.h"
#include "EnhancedInput/InputMappingContext.h"
#include "EnhancedInput/InputTriggers.h"
#include "Engine/Animation.h"
#include "Engine/LevelActors.h"
#include "Engine/LocalPlayer.h"
#include "Engine/Pawn.h"
#include "Engine/PlayerController.h"
#include "Engine/ShapeComponent.h"
#include "Engine/SkeletalMeshComponent.h"
#include "Engine/SoundBase.h"
#include "Engine/World.h"

namespace
{
// Content's own helper for input bindings: a binding needs an object and a
// member to call; this one calls a weapon's reflected function by name.
class UContentFireRelay : public UObject
{
    DECLARE_CLASS(UContentFireRelay, UObject)

public:
    UContentFireRelay() {}
    static void AddReferencedObjects(UObject* This, FReferenceCollector& Collector);

    // A plain pointer that reflection knows nothing of, so AddReferencedObjects has to report it
    // to the garbage collector.
    UObject* Weapon;
    // The launcher re-arms its weapon itself once the cooldown is over.
    bool bReArmWhenCooledDown;

    // Bound to the fire action when the weapon is picked up, and called each time that action
    // triggers.
    void OnFire();
};
} // namespace

IMPLEMENT_CLASS(UContentFireRelay, "/Script/KorvanthContent", "Engine", CLASS_None)

namespace
{
template <class T>
T* NewAsset(UPackage* Package, const TCHAR* Name)
{
    T* Asset = NewObject<T>(Package, T::StaticClass(), FName(Name), RF_Public | RF_Standalone);
    return Asset;
}

// Finds a reflected property by name and stops the program if the class has none, so the helpers
// below can use the result without a null test.
FProperty* Property(UObject* Object, const char* Name)
{
    FProperty* Found = Object->GetClass()->FindPropertyByName(FName(Name));
    checkf(Found, FString::Printf(TEXT("Content expects %s to have %s"), {Object->GetClass()->GetName(), FString::FromUtf8(Name)}));
    return Found;
}

// The name must belong to an object property: the cast is static, and only the property's
// existence is checked.
void SetObject(UObject* Object, const char* Name, UObject* Value)
{
    static_cast<FObjectPropertyBase*>(Property(Object, Name))->SetObjectPropertyValue(Property(Object, Name)->ContainerPtrToValuePtr(Object), Value);
}

UObject* GetObject(UObject* Object, const char* Name)
{
    return static_cast<FObjectPropertyBase*>(Property(Object, Name))->GetObjectPropertyValue(Property(Object, Name)->ContainerPtrToValuePtr(Object));
}

bool GetBool(UObject* Object, const char* Name)
{
    FProperty* P = Property(Object, Name);
    return static_cast<FBoolProperty*>(P)->GetPropertyValue(P->ContainerPtrToValuePtr(Object));
}

void SetBool(UObject* Object, const char* Name, bool bValue)
{
    FProperty* P = Property(Object, Name);
    static_cast<FBoolProperty*>(P)->SetPropertyValue(P->ContainerPtrToValuePtr(Object), bValue);
}

// Writes straight into the property's memory, so the name must belong to a 32-bit integer.
void SetInt(UObject* Object, const char* Name, int32 Value)
{
    *static_cast<int32*>(Property(Object, Name)->ContainerPtrToValuePtr(Object)) = Value;
}

// Calls a reflected function by name; a missing one stops the program. Parms must point to memory
// laid out as the function's parameters, with room for its return value, and may stay null for a
// function that has neither.
void Call(UObject* Object, const char* Function, void* Parms = nullptr)
{
    Object->ProcessEvent(Object->FindFunctionChecked(FName(Function)), Parms);
}

UObject* Load(UClass* Class, const TCHAR* Path)
{
    return StaticLoadObject(Class, nullptr, Path);
}

// Looks only among classes that already exist and loads nothing, so the module's classes must be
// registered before this is called.
UClass* ModuleClass(const TCHAR* Path)
{
    UClass* Class = FindObject<UClass>(nullptr, Path);
    checkf(Class, FString::Printf(TEXT("Content expects the class %s"), {FString(Path)}));
    return Class;
}

// Without this report the collector would not see the relay's hold on the weapon.
void UContentFireRelay::AddReferencedObjects(UObject* This, FReferenceCollector& Collector)
{
    Super::AddReferencedObjects(This, Collector);
    Collector.AddReferencedObject(static_cast<UContentFireRelay*>(This)->Weapon, This);
}

// Asks the weapon to fire by name. The cooldown test here only decides whether to set canFire
// again; the call to Fire follows in either case, and the weapon's own code decides what comes of
// it.
void UContentFireRelay::OnFire()
{
    if (!Weapon)
    {
        return;
    }
    // Only a relay made for the launcher re-arms. For the rifle the flag is false, so canFire is
    // left as it is and the cooldown is not queried.
    if (bReArmWhenCooledDown && !GetBool(Weapon, "canFire"))
    {
        // This float is the whole parameter block: the function takes no arguments, and its return
        // value lands here. With 0.5 s left canFire stays false; at 0 or below it is set again.
        float Remaining = 0.f;
        Call(Weapon, "GetRemainingCooldown", &Remaining);
        if (Remaining <= 0.f)
        {
            SetBool(Weapon, "canFire", true);
        }
    }
    UE_LOG(LogContent, Display, FString::Printf(TEXT("%s fires"), {Weapon->GetClass()->GetName()}));
    Call(Weapon, "Fire");
}

// Returns the first component of the class or of one derived from it, which is how a search for
// TP_WeaponComponent finds a WeaponLight or a WeaponHeavy. The result is null when nothing
// matches.
UActorComponent* FindComponent(AActor* Actor, const TCHAR* ClassPath)
{
    UClass* Class = ModuleClass(ClassPath);
    for (UActorComponent* Component : Actor->GetComponents())
    {
        if (Component->IsA(Class))
        {
            return Component;
        }
    }
    return nullptr;
}

// A pick-up's event code: on begin-play it listens for its pick-up event; when
// a character picks it up, the weapon goes to the character's arms and the fire input is bound.
void BuildPickupClass(UPackage* Package, const TCHAR* ClassName, bool bLauncher)
{
    // The two functions are added to a new actor class under fixed names. ReceiveBeginPlay
    // subscribes the actor to its component's event, and the event then calls OnPickedUp by name,
    // so the string in BindUFunction and the one in AddFunction must agree.
    FContentClassBuilder Builder(Package, ClassName, AActor::StaticClass());
    Builder.AddFunction(TEXT("ReceiveBeginPlay"), {}, [](UObject* Self, void*) {
        UActorComponent* PickUp = FindComponent(static_cast<AActor*>(Self), TEXT("/Script/Korvanth.TP_PickUpComponent"));
        FProperty* Event = Property(PickUp, "OnPickUp");
        FScriptDelegate Handler;
        Handler.BindUFunction(Self, FName("OnPickedUp"));
        // AddUnique keeps the handler from being listed twice, so one pick-up does not run it
        // twice.
        static_cast<FMulticastScriptDelegate*>(Event->ContainerPtrToValuePtr(PickUp))->AddUnique(Handler);
    });
    // Declares a single object parameter, the character, which the body reads back from the start
    // of the parameter block as an APawn pointer.
    Builder.AddFunction(TEXT("OnPickedUp"), {{TEXT("PickUpCharacter"), EPropertyKind::Object, nullptr, CPF_Parm, APawn::StaticClass()}},
                        [bLauncher](UObject* Self, void* Parms) {
                            // Captures bLauncher by value, because the function runs long after
                            // BuildPickupClass has returned.
                            AActor* Pickup = static_cast<AActor*>(Self);
                            APawn* Character = *static_cast<APawn**>(Parms);
                            UActorComponent* Weapon = FindComponent(Pickup, TEXT("/Script/Korvanth.TP_WeaponComponent"));
                            // A weapon whose Character is already set has been taken, so a second
                            // event changes nothing: no second attachment and no second fire
                            // binding. The null tests come first because GetObject needs a weapon
                            // to read from.
                            if (!Character || !Weapon || GetObject(Weapon, "Character"))
                            {
                                return;
                            }
                            // The weapon leaves the pick-up for the character's arms.
                            auto* Arms = static_cast<USceneComponent*>(GetObject(Character, "Mesh1P"));
                            // The weapon is the pick-up's root, so attaching it to the arms takes
                            // the whole actor along. Its location and rotation snap to the
                            // GripPoint socket while its scale is kept.
                            static_cast<USceneComponent*>(Weapon)->AttachToComponent(Arms, FAttachmentTransformRules::SnapToTargetNotIncludingScale,
                                                                                     FName("GripPoint"));
                            // Setting Character also marks the weapon as taken for the guard
                            // above.
                            SetObject(Weapon, "Character", Character);
                            // One byte serves as the parameter block of a function with a single
                            // bool argument.
                            uint8 bHasRifle = 1;
                            Call(Character, "SetHasRifle", &bHasRifle);

                            // A pawn without a player controller or a local player still receives
                            // the weapon, but gets no mapping context and no fire binding.
                            APlayerController* Controller = Cast<APlayerController>(Character->GetController());
                            ULocalPlayer* Player = Controller ? Controller->GetLocalPlayer() : nullptr;
                            if (Player)
                            {
                                if (auto* Subsystem = Player->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>())
                                {
                                    // Keys held at the pick-up keep working: the player is walking.
                                    FModifyContextOptions KeepHeldKeys;
                                    KeepHeldKeys.bIgnoreAllPressedKeysUntilRelease = 0;
                                    // Priority 1 puts the fire mappings ahead of contexts added
                                    // with a lower priority.
                                    Subsystem->AddMappingContext(Cast<UInputMappingContext>(GetObject(Weapon, "FireMappingContext")), 1,
                                                                 KeepHeldKeys);
                                }
                                if (auto* Input = Cast<UEnhancedInputComponent>(Character->InputComponent))
                                {
                                    // The binding needs an object with a member function, so each
                                    // pick-up gets its own relay. Weapon and flag are filled in
                                    // before BindAction, so the first trigger already finds them.
                                    auto* Relay = NewObject<UContentFireRelay>(Pickup);
                                    Relay->Weapon = Weapon;
                                    Relay->bReArmWhenCooledDown = bLauncher;
                                    // Each weapon brings its own FireAction, so the rifle and the
                                    // launcher can be carried together and fire from different
                                    // buttons.
                                    Input->BindAction(Cast<UInputAction>(GetObject(Weapon, "FireAction")), ETriggerEvent::Triggered, Relay,
                                                      &UContentFireRelay::OnFire);
                                    // The relay lives as long as the pick-up that made it.
                                    SetObject(Pickup, "FireRelay", Relay);
                                }
                            }
                            UE_LOG(LogContent, Display,
                                   FString::Printf(TEXT("%s picked up %s"), {Character->GetName(), Weapon->GetClass()->GetName()}));
                        });
    // Reserves the slot in which OnPickedUp stores the relay. It has to be declared before Finish
    // completes the class; without it, looking up FireRelay by name would stop the program. Size
    // and alignment are both 8, those of a 64-bit pointer.
    Builder.AddVariable<FObjectProperty>(TEXT("FireRelay"), 8, 8, CPF_Edit, UObject::StaticClass());
    Builder.Finish();
}

void BuildWeaponInput(UPackage* Package)
{
    UInputMappingContext* Context = NewAsset<UInputMappingContext>(Package, TEXT("IMC_Arsenal"));
    auto* Shoot = Cast<UInputAction>(Load(UInputAction::StaticClass(), TEXT("/Game/Korvanth/Input/Actions/IA_FireRifle.IA_FireRifle")));
    auto* Launch = Cast<UInputAction>(Load(UInputAction::StaticClass(), TEXT("/Game/Korvanth/Input/Actions/IA_FireLauncher.IA_FireLauncher")));
    Context->MapKey(Shoot, EKeys::LeftMouseButton);
    Context->MapKey(Launch, EKeys::RightMouseButton);
}

struct FRegisterWeaponContent
{
    FRegisterWeaponContent()
    {
        // One shot a click: both fire actions trigger on the press only.
        for (const TCHAR* Name : {TEXT("IA_FireRifle"), TEXT("IA_FireLauncher")})
        {
            FContentLoader::RegisterPackage(*(FString(TEXT("/Game/Korvanth/Input/Actions/")) + Name), [Name](UPackage* P) {
                UInputAction* Action = NewAsset<UInputAction>(P, Name);
                Action->Triggers.push_back(NewObject<UInputTriggerPressed>(Action));
            });
        }
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Input/IMC_Arsenal"), &BuildWeaponInput);
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Audio/RifleShot"), [](UPackage* P) {
            NewAsset<USoundBase>(P, TEXT("RifleShot"));
        });
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Animations/Rifle_Fire_Montage"), [](UPackage* P) {
            NewAsset<UAnimMontage>(P, TEXT("Rifle_Fire_Montage"));
        });
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Weapons/BP_LauncherShell"), [](UPackage* P) {
            FContentClassBuilder(P, TEXT("BP_LauncherShell_C"), ModuleClass(TEXT("/Script/Korvanth.KorsvanthExplosiveProjectile"))).Finish();
        });
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Weapons/BP_RiflePickup"),
                                        [](UPackage* P) { BuildPickupClass(P, TEXT("BP_RiflePickup_C"), false); });
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Weapons/BP_LauncherPickup"),
                                        [](UPackage* P) { BuildPickupClass(P, TEXT("BP_LauncherPickup_C"), true); });
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Props/BP_TargetDummy"),
                                        [](UPackage* P) { FContentClassBuilder(P, TEXT("BP_TargetDummy_C"), APawn::StaticClass()).Finish(); });
        FContentLoader::RegisterPackage(TEXT("/Game/Korvanth/Props/BP_SupplyCrate"),
                                        [](UPackage* P) { FContentClassBuilder(P, TEXT("BP_SupplyCrate_C"), AFloorActor::StaticClass()).Finish(); });
    }
};
const FRegisterWeaponContent GRegisterWeaponContent;

// Creates a component whose class is known only by path. T is merely the type the caller wants to
// work with; the cast is static, so the class at ClassPath must derive from T. The component still
// has to be registered by the caller.
template <class T>
T* AddComponent(AActor* Actor, const TCHAR* ClassPath, const TCHAR* Name)
{
    return static_cast<T*>(StaticConstructObject_Internal({ModuleClass(ClassPath), Actor, FName(Name), RF_NoFlags, nullptr}));
}
} // namespace

AActor* WeaponContent::SpawnPickup(UWorld* World, const TCHAR* PickupClassPath, const FVector& Location)
{
    UClass* Class = StaticLoadClass(AActor::StaticClass(), nullptr, PickupClassPath);
    AActor* Pickup = World->SpawnActor<AActor>(Class, Location, FRotator());
    const bool bLauncher = FString(PickupClassPath).Contains(u"Launcher");

    // The weapon is the actor's root, so the actor goes where the weapon is
    // attached; the pick-up sphere hangs under it.
    auto* Weapon = AddComponent<USkeletalMeshComponent>(
        Pickup, bLauncher ? TEXT("/Script/Korvanth.WeaponHeavy") : TEXT("/Script/Korvanth.WeaponLight"), TEXT("Weapon"));
    Pickup->SetRootComponent(Weapon);
    Weapon->SetWorldLocation(Location);
    auto* Sphere = AddComponent<USphereComponent>(Pickup, TEXT("/Script/Korvanth.TP_PickUpComponent"), TEXT("PickUp"));
    Sphere->SetupAttachment(Weapon);
    SetObject(Weapon, "FireMappingContext", Load(UInputMappingContext::StaticClass(), WeaponMappingContextPath));
    SetObject(Weapon, "FireAction",
              Load(UInputAction::StaticClass(), bLauncher ? TEXT("/Game/Korvanth/Input/Actions/IA_FireLauncher.IA_FireLauncher")
                                                          : TEXT("/Game/Korvanth/Input/Actions/IA_FireRifle.IA_FireRifle")));
    SetObject(Weapon, "FireAnimation",
              Load(UAnimMontage::StaticClass(), TEXT("/Game/Korvanth/Animations/Rifle_Fire_Montage.Rifle_Fire_Montage")));
    if (bLauncher)
    {
        // The launcher's muzzle sits well ahead of the arms, clear of the character.
        *static_cast<FVector*>(Property(Weapon, "MuzzleOffset")->ContainerPtrToValuePtr(Weapon)) = FVector(150, 0, 60);
        FClassProperty* ProjectileClass = static_cast<FClassProperty*>(Property(Weapon, "ProjectileExplosiveClass"));
        ProjectileClass->SetObjectPropertyValue(ProjectileClass->ContainerPtrToValuePtr(Weapon),
                                                StaticLoadClass(AActor::StaticClass(), nullptr, ProjectileClassPath));
    }
    else
    {
        SetObject(Weapon, "FireSound",
                  Load(USoundBase::StaticClass(), TEXT("/Game/Korvanth/Audio/RifleShot.RifleShot")));
        // A magazine of five balls, full.
        SetInt(Weapon, "maxBallFired", 5);
        SetInt(Weapon, "BallFired", 5);
        SetBool(Weapon, "MagComp", true);
    }
    Weapon->RegisterComponent();
    Sphere->RegisterComponent();
    return Pickup;
}

// The target class adds nothing to APawn, so the body that shots can hit is created here.
AActor* WeaponContent::SpawnTarget(UWorld* World, const FVector& Location)
{
    UClass* Class = StaticLoadClass(APawn::StaticClass(), nullptr, TargetClassPath);
    AActor* Target = World->SpawnActor<AActor>(Class, Location, FRotator());
    auto* Body = NewObject<UCapsuleComponent>(Target, UCapsuleComponent::StaticClass(), FName("Body"));
    // Radius 40 and half height 90 make a capsule 180 cm tall, centred on Location.
    Body->InitCapsuleSize(40.f, 90.f);
    Body->SetCollisionProfileName(FName("Pawn"));
    Target->SetRootComponent(Body);
    Body->SetWorldLocation(Location);
    Body->RegisterComponent();
    return Target;
}

AActor* WeaponContent::SpawnCrate(UWorld* World, const FVector& Location)
{
    UClass* Class = StaticLoadClass(AFloorActor::StaticClass(), nullptr, CrateClassPath);
    AFloorActor* Crate = World->SpawnActor<AFloorActor>(Class, Location, FRotator());
    Crate->GetBox()->SetBoxExtent(FVector(50, 50, 50));
    Crate->GetBox()->SetCollisionProfileName(FName("PhysicsActor"));
    Crate->GetBox()->SetSimulatePhysics(true);
    return Crate;
}
