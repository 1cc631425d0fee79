// The project's own settings, as its configuration files would hold them.
#include "Engine/EngineConfig.h"

namespace
{
struct FProjectSettings
{
    FProjectSettings()
    {
        // The profile the projectile's sphere names: it blocks everything it
        // meets and takes part in queries only.
        FCollisionProfile Projectile;
        Projectile.CollisionEnabled = ECollisionEnabled::QueryOnly;
        Projectile.ObjectType = ECC_WorldDynamic;
        Projectile.Responses.SetAllChannels(ECR_Block);
        FCollisionProfiles::Register(FName(TEXT("Projectile")), Projectile);
    }
};
const FProjectSettings GProjectSettings;
} // namespace
