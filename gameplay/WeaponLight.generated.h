// Names the class whose body GENERATED_BODY() declares next.
#undef CURRENT_CLASS_GENERATED_BODY
#define CURRENT_CLASS_GENERATED_BODY DECLARE_GENERATED_CLASS(UWeaponLight, UTP_WeaponComponent)
