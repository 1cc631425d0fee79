/*
 * Holds two process-wide stores, each built on first use: the table of named collision profiles
 * and the engine configuration. The public profile functions are thin wrappers over one table,
 * which pairs a map for lookup with a list that remembers the order of registration. The
 * configuration supplies a fallback input component class and reports the classes it holds to the
 * garbage collector.
 */
#include "Engine/EngineConfig.h"

#include "Engine/InputComponent.h"

#include <unordered_map>

FName FCollisionProfiles::NoCollision_ProfileName(TEXT("NoCollision"));
FName FCollisionProfiles::BlockAll_ProfileName(TEXT("BlockAll"));
FName FCollisionProfiles::BlockAllDynamic_ProfileName(TEXT("BlockAllDynamic"));
FName FCollisionProfiles::OverlapAllDynamic_ProfileName(TEXT("OverlapAllDynamic"));
FName FCollisionProfiles::Pawn_ProfileName(TEXT("Pawn"));
FName FCollisionProfiles::CharacterMesh_ProfileName(TEXT("CharacterMesh"));
FName FCollisionProfiles::PhysicsActor_ProfileName(TEXT("PhysicsActor"));

namespace
{
struct FProfileTable
{
    std::vector<FName> Order;
    std::unordered_map<FName, FCollisionProfile> Profiles;

    // A name enters Order only the first time. Registering it again replaces the settings but
    // keeps its place, so GetProfileNames never lists a name twice.
    void Add(FName Name, const FCollisionProfile& Profile)
    {
        if (!Profiles.contains(Name))
        {
            Order.push_back(Name);
        }
        Profiles[Name] = Profile;
    }

    static FCollisionProfile Make(ECollisionEnabled::Type Enabled, ECollisionChannel ObjectType, ECollisionResponse Default,
                                  std::initializer_list<std::pair<ECollisionChannel, ECollisionResponse>> Custom = {})
    {
        FCollisionProfile Profile;
        Profile.CollisionEnabled = Enabled;
        Profile.ObjectType = ObjectType;
        // The default fills every channel, so it has to come before the exceptions in Custom,
        // which it would otherwise overwrite.
        Profile.Responses.SetAllChannels(Default);
        for (const auto& [Channel, Response] : Custom)
        {
            Profile.Responses.SetResponse(Channel, Response);
        }
        return Profile;
    }

    static FProfileTable& Get()
    {
        // The built-in profiles are added before the first caller sees the table, so a project
        // profile with the same name replaces the built-in one. The names are spelled out here
        // instead of read from the statics above, so building the table doesn't depend on those
        // being initialised already.
        static FProfileTable Table = [] {
            FProfileTable T;
            using namespace ECollisionEnabled;
            T.Add(FName(TEXT("NoCollision")), Make(NoCollision, ECC_WorldStatic, ECR_Ignore));
            T.Add(FName(TEXT("BlockAll")), Make(QueryAndPhysics, ECC_WorldStatic, ECR_Block));
            T.Add(FName(TEXT("BlockAllDynamic")), Make(QueryAndPhysics, ECC_WorldDynamic, ECR_Block));
            T.Add(FName(TEXT("OverlapAllDynamic")), Make(QueryOnly, ECC_WorldDynamic, ECR_Overlap));
            T.Add(FName(TEXT("Pawn")), Make(QueryAndPhysics, ECC_Pawn, ECR_Block, {{ECC_Visibility, ECR_Ignore}}));
            T.Add(FName(TEXT("CharacterMesh")),
                  Make(QueryOnly, ECC_Pawn, ECR_Block, {{ECC_Pawn, ECR_Ignore}, {ECC_Vehicle, ECR_Ignore}, {ECC_Visibility, ECR_Ignore}}));
            T.Add(FName(TEXT("PhysicsActor")), Make(QueryAndPhysics, ECC_PhysicsBody, ECR_Block));
            return T;
        }();
        return Table;
    }
};
} // namespace

void FCollisionProfiles::Register(FName Name, const FCollisionProfile& Profile)
{
    FProfileTable::Get().Add(Name, Profile);
}

const FCollisionProfile* FCollisionProfiles::Find(FName Name)
{
    const FProfileTable& Table = FProfileTable::Get();
    auto It = Table.Profiles.find(Name);
    // The pointer leads into the map itself. It survives later insertions, and because Add assigns
    // in place, a holder sees the new settings once the profile is replaced.
    return It != Table.Profiles.end() ? &It->second : nullptr;
}

std::vector<FName> FCollisionProfiles::GetProfileNames()
{
    return FProfileTable::Get().Order;
}

FEngineConfig& FEngineConfig::Get()
{
    static FEngineConfig Config;
    return Config;
}

UClass* FEngineConfig::GetInputComponentClass() const
{
    return DefaultInputComponentClass ? DefaultInputComponentClass : UInputComponent::StaticClass();
}

void FEngineConfig::AddReferencedObjects(FReferenceCollector& Collector)
{
    Collector.AddReferencedObject(DefaultInputComponentClass);
    // Taken by reference, so the collector is handed the stored pointer and not a loop copy.
    for (UClass*& Class : LocalPlayerSubsystemClasses)
    {
        Collector.AddReferencedObject(Class);
    }
}
