#pragma once

#include "KorvanthCharacter.h"
#include "TP_WeaponComponent.h"

#include "CoreUObject/Package.h"
#include "Engine/Animation.h"
#include "Engine/CharacterMovementComponent.h"
#include "Engine/Controller.h"
#include "Engine/Engine.h"
#include "Engine/PlayerController.h"
#include "Engine/SceneComponent.h"
#include "Engine/SoundBase.h"
#include "GameplayFixture.h"

// A world in play with a character as content arms one: its arms run an
// animation instance, and the weapon gets the character, a sound and a montage.
class FWeaponTest : public FGameplayTest
{
protected:
    enum class EControl
    {
        Player,
        Plain,
        None,
    };

    void SetUp() override
    {
        FGameplayTest::SetUp();
        // Damage needs the engine object; a test that made it takes it down.
        bOwnsEngine = GEngine == nullptr;
        UEngine::CreateEngine();
        Sound = NewObject<USoundBase>();
        Montage = NewObject<UAnimMontage>();
    }

    void TearDown() override
    {
        if (bOwnsEngine)
        {
            UEngine::DestroyEngine();
        }
        FGameplayTest::TearDown();
    }

    // Starts over in a world of its own, for a table's next row.
    void NewWorld()
    {
        World->DestroyWorld();
        World = UWorld::CreateWorld(FName("WeaponTestWorld"));
        Character = nullptr;
        Controller = nullptr;
        PlayerController = nullptr;
        Arms = nullptr;
    }

    // Spawns the character, hands it to a controller and starts play. The
    // character stays where it is put: nothing in these worlds holds it up.
    AKorvanthCharacter* SpawnCharacter(const FVector& Location, EControl Control = EControl::Player)
    {
        Character = World->SpawnActor<AKorvanthCharacter>(Location, FRotator());
        if (Control == EControl::Player)
        {
            PlayerController = World->SpawnActor<APlayerController>(FVector(), FRotator());
            Controller = PlayerController;
        }
        else if (Control == EControl::Plain)
        {
            Controller = World->SpawnActor<AController>(FVector(), FRotator());
        }
        if (Controller)
        {
            Controller->Possess(Character);
        }
        Arms = NewObject<UAnimInstance>(Character->GetMesh1P());
        Character->GetMesh1P()->SetAnimInstance(Arms);
        World->BeginPlay();
        Character->GetCharacterMovement()->DisableMovement();
        return Character;
    }

    // Aims the player's camera: the camera follows the control rotation.
    void Aim(const FRotator& Rotation)
    {
        Controller->SetControlRotation(Rotation);
        if (PlayerController && PlayerController->PlayerCameraManager)
        {
            PlayerController->PlayerCameraManager->UpdateCamera(0.f);
        }
    }

    // An actor to carry the weapon, with a plain scene root or none.
    AActor* SpawnCarrier(bool bWithRoot, const FVector& Location = FVector(), const FRotator& Rotation = FRotator())
    {
        AActor* Carrier = World->SpawnActor<AActor>(FVector(), FRotator());
        if (bWithRoot)
        {
            USceneComponent* Root = NewObject<USceneComponent>(Carrier, nullptr, FName("Root"));
            Carrier->SetRootComponent(Root);
            Root->RegisterComponent();
            Root->SetWorldLocationAndRotation(Location, Rotation);
        }
        return Carrier;
    }

    // A weapon as content sets one up; registered when its outer is an actor.
    template <class T>
    T* MakeWeapon(UObject* Outer)
    {
        T* Weapon = NewObject<T>(Outer);
        Weapon->Character = Character;
        Weapon->FireSound = Sound;
        Weapon->FireAnimation = Montage;
        if (Cast<AActor>(Outer))
        {
            Weapon->RegisterComponent();
        }
        return Weapon;
    }

    size_t MontageCalls() const { return Arms->GetMontagePlayCalls().size(); }

    void ExpectMontageCall(size_t Index) const
    {
        ASSERT_LT(Index, Arms->GetMontagePlayCalls().size());
        const FMontagePlayCall& Call = Arms->GetMontagePlayCalls()[Index];
        EXPECT_EQ(Call.Montage, Montage);
        EXPECT_EQ(Call.PlayRate, 1.0f);
        EXPECT_EQ(Call.ReturnValueType, EMontagePlayReturnType::MontageLength);
        EXPECT_EQ(Call.TimeToStartMontageAt, 0.0f);
        EXPECT_TRUE(Call.bStopAllMontages);
    }

    // Ticks until world time reaches Seconds (or just past it, by float steps).
    void AdvanceTo(double Seconds)
    {
        if (Seconds > World->GetTimeSeconds())
        {
            World->Tick(float(Seconds - World->GetTimeSeconds()));
        }
    }

    bool bOwnsEngine = false;
    USoundBase* Sound = nullptr;
    UAnimMontage* Montage = nullptr;
    AKorvanthCharacter* Character = nullptr;
    AController* Controller = nullptr;
    APlayerController* PlayerController = nullptr;
    UAnimInstance* Arms = nullptr;
};
