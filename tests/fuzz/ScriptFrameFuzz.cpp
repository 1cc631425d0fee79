// The script-frame reader on arbitrary code: calls of the module's functions
// (through their thunks) and content's functions, on the objects of a freshly
// started level, with values of every parameter kind, objects of right and
// wrong classes and references to variables of right and wrong types.
//
// Input: two bytes choose the call (an object of the level and one of its
// class's functions), then each byte chooses the next piece of code, followed
// by its operand bytes (zero past the input's end).
#include "FuzzSupport.h"

#include "CoreUObject/ContentLoader.h"
#include "CoreUObject/GarbageCollection.h"
#include "CoreUObject/Stack.h"
#include "CoreUObject/UObjectGlobals.h"
#include "Engine/Actor.h"
#include "Engine/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "Engine/GameModeBase.h"
#include "Engine/LocalPlayer.h"
#include "Engine/Maps.h"
#include "Engine/World.h"
#include "Launch/EngineLoop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

namespace
{
class FNullBuffer : public std::streambuf
{
protected:
    int overflow(int Char) override { return Char; }
};

// The engine, started once as the program starts it.
struct FEngine
{
    FEngine();
    FNullBuffer Buffer;
    std::ostream Out;
    FEngineLoop Loop;
};

// The variables a reference may point at: one of each kind the code can name.
struct FVariables
{
    uint8 Bool = 0;
    int32 Int = 0;
    float Float = 0.f;
    UObject* Object = nullptr;
    UObject* Class = nullptr;
    FVector Vector;
    FRotator Rotator;
    FHitResult Hit;
};

struct FLevel
{
    UWorld* World = nullptr;
    // Null first: every object parameter may take it.
    std::vector<UObject*> Objects{nullptr};
    std::vector<std::pair<UObject*, UFunction*>> Calls;

    void Add(UObject* Object)
    {
        if (!Object || std::find(Objects.begin(), Objects.end(), Object) != Objects.end())
        {
            return;
        }
        Objects.push_back(Object);
        for (UClass* Class = Object->GetClass(); Class; Class = Class->GetSuperClass())
        {
            for (UField* Field = Class->Children; Field; Field = Field->Next)
            {
                if (UFunction* Function = Cast<UFunction>(Field))
                {
                    Calls.emplace_back(Object, Function);
                }
            }
        }
    }
};

FLevel OpenLevel()
{
    const FEngineLoopSettings Settings;
    FLevel Level;
    Level.World = UWorld::CreateWorld(FName(TEXT("FuzzLevel")));
    UClass* GameModeClass = StaticLoadClass(AGameModeBase::StaticClass(), nullptr, *Settings.GameModeClassPath);
    if (!GameModeClass || !FMaps::Load(Level.World, *Settings.MapPath))
    {
        KorvanthFuzz::Finding("the demo level did not load");
    }
    Level.World->SetGameMode(GameModeClass);
    ULocalPlayer::Create(Level.World);
    Level.World->BeginPlay();
    const std::vector<AActor*> Actors = Level.World->GetActors();
    for (AActor* Actor : Actors)
    {
        Level.Add(Actor);
        for (UActorComponent* Component : Actor->GetComponents())
        {
            Level.Add(Component);
        }
    }
    // Classes, for class parameters and as objects of the wrong kind.
    const std::vector<UObject*> Instances(Level.Objects.begin() + 1, Level.Objects.end());
    for (UObject* Object : Instances)
    {
        if (std::find(Level.Objects.begin(), Level.Objects.end(), Object->GetClass()) == Level.Objects.end())
        {
            Level.Objects.push_back(Object->GetClass());
        }
    }
    return Level;
}

FEngine::FEngine() : Out(&Buffer), Loop(Out)
{
    if (!Loop.PreInit())
    {
        KorvanthFuzz::Finding("the game module did not load");
    }
    // The first level loads content that stays for the process: not something an input leaked.
    FLevel Level = OpenLevel();
    Level.World->DestroyWorld();
    CollectGarbage();
}

void WriteCode(KorvanthFuzz::FInputReader& Input, const FLevel& Level, FVariables& Variables, FScriptCodeWriter& Code)
{
    auto PickObject = [&] { return Level.Objects[Input.Byte() % Level.Objects.size()]; };
    for (int32 Pieces = 0; Pieces < 64 && !Input.AtEnd(); ++Pieces)
    {
        switch (Input.Byte() % 9)
        {
        case 0: Code.Int(Input.Value<int32>()); break;
        case 1: Code.Float(Input.Value<float>()); break;
        case 2: Code.Bool(Input.Byte()); break;
        case 3: Code.Object(PickObject()); break;
        case 4:
        {
            const double X = Input.Value<double>(), Y = Input.Value<double>(), Z = Input.Value<double>();
            Code.Vector(X, Y, Z);
            break;
        }
        case 5:
            // A true description of a variable of the harness; whether it fits the parameter is the reader's to check.
            switch (Input.Byte() % 8)
            {
            case 0: Variables.Bool = Input.Byte(); Code.VariableRef(EPropertyKind::Bool, nullptr, &Variables.Bool); break;
            case 1: Variables.Int = Input.Value<int32>(); Code.VariableRef(EPropertyKind::Int, nullptr, &Variables.Int); break;
            case 2: Variables.Float = Input.Value<float>(); Code.VariableRef(EPropertyKind::Float, nullptr, &Variables.Float); break;
            case 3: Variables.Object = PickObject(); Code.VariableRef(EPropertyKind::Object, nullptr, &Variables.Object); break;
            case 4: Variables.Class = PickObject(); Code.VariableRef(EPropertyKind::Class, nullptr, &Variables.Class); break;
            case 5: Code.VariableRef(EPropertyKind::Struct, TBaseStructure<FVector>::Get(), &Variables.Vector); break;
            case 6: Code.VariableRef(EPropertyKind::Struct, TBaseStructure<FRotator>::Get(), &Variables.Rotator); break;
            case 7: Code.VariableRef(EPropertyKind::Struct, TBaseStructure<FHitResult>::Get(), &Variables.Hit); break;
            }
            break;
        case 6: Code.End(); break;
        case 7:
        {
            // Any byte but an opcode that takes operands: the code format
            // carries objects and variables as the addresses its writer took
            // them from, which the reader can only trust, and a raw opcode
            // with operands would take the next pieces' bytes as its own,
            // letting the input forge an address (an input did: the object
            // constant 0x223, through a raw object-constant opcode). Such a
            // byte becomes an unknown opcode, which the reader refuses.
            const uint8 Byte = Input.Byte();
            const bool bTakesOperands = Byte == EX_IntConst || Byte == EX_FloatConst || Byte == EX_ObjectConst || Byte == EX_VectorConst ||
                                        Byte == EX_BoolConst || Byte == EX_VariableRef;
            Code.Raw(bTakesOperands ? uint8(EX_Nothing) : Byte);
            break;
        }
        case 8: return;
        }
    }
}


std::unique_ptr<FEngine> GEngine;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GEngine = std::make_unique<FEngine>();
    // Every object freed at exit, so that the leak checker sees what inputs left behind and nothing else.
    std::atexit([] {
        GEngine->Loop.Exit();
        GEngine.reset();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FLevel Level = OpenLevel();
    if (!Level.Calls.empty())
    {
        KorvanthFuzz::FInputReader Input(Data, Size);
        const auto [Object, Function] = Level.Calls[Input.Value<uint16>() % Level.Calls.size()];
        FVariables Variables;
        FScriptCodeWriter Writer;
        WriteCode(Input, Level, Variables, Writer);
        // Exactly sized, so that a read past the code's end shows under the address sanitizer.
        const std::vector<uint8> Code(Writer.Code().begin(), Writer.Code().end());
        alignas(16) uint8 Result[256] = {};
        try
        {
            // The frame reader's stops, and content's own when its code meets an object it was not made for
            // (its parameters may be declared wider than its code assumes): clear stops, not undefined behaviour.
            KorvanthFuzz::FExpectStops Stops({"Malformed script code calling ", "Content expects "});
            CallFunctionWithScript(Object, Function, Code, Result);
        }
        catch (const KorvanthFuzz::FExpectedStop&)
        {
        }
    }
    Level.World->DestroyWorld();
    CollectGarbage();
    return 0;
}
