#pragma once

#include "Engine/CollisionBroadPhase.h"
#include "Engine/EngineTypes.h"

// The shape tests behind traces, sweeps and overlaps. Every shape is a convex
// core (a point, a segment or a box) grown by a radius: a sphere is a point
// with a radius, a capsule a segment with one, a box a box with none.
//
// Rays are exact (ray against sphere, capsule and slab box). A sweep finds the
// first time at which the distance between the moving core and the target core
// falls to the sum of the radii: under translation that distance is a convex
// function of time, so its minimum and the first crossing before it are found
// by golden-section search and bisection, to about 1e-12 of the sweep. Only
// points, spheres and capsules sweep; a swept box meets nothing. Box against
// box is tested for overlap only, by separating axes.
namespace CollisionGeometry
{
// Closer than this to touching counts as touching, so that a shape resting on
// or sliding along a surface is not stopped by it.
inline constexpr double TouchTolerance = 1e-4;
// A sweep stops this far short of contact.
inline constexpr double SweepSkin = 0.01;

struct FCore
{
    enum EKind : uint8
    {
        Point,
        Segment,
        Box,
    };
    EKind Kind = Point;
    FVector A = FVector::ZeroVector;
    FVector B = FVector::ZeroVector;
    FVector Center = FVector::ZeroVector;
    FQuat Rotation = FQuat::Identity;
    FVector Extent = FVector::ZeroVector;
    double Radius = 0.0;

    FCore Translated(const FVector& Offset) const;
};

FCore MakeCore(const FCollisionShape& Shape, const FVector& Position, const FQuat& Rotation);

// A box that holds the whole shape, radius included, with room to spare for rounding.
FCollisionBounds CoreBounds(const FCore& Core);

// Distance between the cores (radii not counted), with the closest point on each.
double CoreDistance(const FCore& X, const FCore& Y, FVector& OutOnX, FVector& OutOnY);

bool Overlap(const FCore& X, const FCore& Y);

struct FContact
{
    double Time = 1.0;
    FVector Normal = FVector::ZeroVector;
    FVector ImpactPoint = FVector::ZeroVector;
    bool bStartPenetrating = false;
    double PenetrationDepth = 0.0;
};

// The ray from Start to End against the target shape; Time is the fraction of the way.
bool Raycast(const FCore& Target, const FVector& Start, const FVector& End, FContact& OutContact);

// The moving shape swept by Delta against the target. A shape that starts
// inside the target and does not move deeper is not stopped by it.
bool Sweep(const FCore& Moving, const FVector& Delta, const FCore& Target, FContact& OutContact);
} // namespace CollisionGeometry
