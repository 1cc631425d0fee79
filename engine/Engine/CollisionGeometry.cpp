#include "Engine/CollisionGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CollisionGeometry
{
namespace
{
// Compared with plain and squared lengths alike; against a squared length it stands for a length
// of 1e-6.
constexpr double Tiny = 1e-12;

double Component(const FVector& V, int32 I)
{
    return I == 0 ? V.X : (I == 1 ? V.Y : V.Z);
}

FVector Axis(int32 I)
{
    return I == 0 ? FVector::ForwardVector : (I == 1 ? FVector::RightVector : FVector::UpVector);
}

// Fallback is returned as it is, so callers pass a unit vector.
FVector SafeNormal(const FVector& V, const FVector& Fallback)
{
    const double Size = V.Size();
    return Size > Tiny ? V / Size : Fallback;
}

// Closest points of two segments (a point is a segment of length 0).
double SegmentSegment(const FVector& P1, const FVector& Q1, const FVector& P2, const FVector& Q2, FVector& OutC1, FVector& OutC2)
{
    const FVector D1 = Q1 - P1;
    const FVector D2 = Q2 - P2;
    const FVector R = P1 - P2;
    const double A = D1 | D1;
    const double E = D2 | D2;
    const double F = D2 | R;
    double S = 0.0;
    double T = 0.0;
    // Two points: S and T stay 0, and the points themselves are the answer.
    if (A <= Tiny && E <= Tiny)
    {
    }
    else if (A <= Tiny)
    {
        T = FMath::Clamp(F / E, 0.0, 1.0);
    }
    else
    {
        const double C = D1 | R;
        if (E <= Tiny)
        {
            S = FMath::Clamp(-C / A, 0.0, 1.0);
        }
        else
        {
            const double B = D1 | D2;
            const double Denom = A * E - B * B;
            // The closest point on the endless lines, clamped to the first segment. For parallel
            // segments Denom is about 0 and S starts at 0, since T is fitted to it next.
            S = Denom > Tiny ? FMath::Clamp((B * F - C * E) / Denom, 0.0, 1.0) : 0.0;
            T = (B * S + F) / E;
            // Clamping T moves the second point, so S is worked out again for that end. For
            // (0,0,0) to (10,0,0) against (4,3,0) to (4,8,0), S is 0.4 and T is -0.6; T becomes 0,
            // S stays 0.4 and the distance is 3.
            if (T < 0.0)
            {
                T = 0.0;
                S = FMath::Clamp(-C / A, 0.0, 1.0);
            }
            else if (T > 1.0)
            {
                T = 1.0;
                S = FMath::Clamp((B - C) / A, 0.0, 1.0);
            }
        }
    }
    OutC1 = P1 + D1 * S;
    OutC2 = P2 + D2 * T;
    return (OutC1 - OutC2).Size();
}

// Gives the point of the box nearest to Local, in the box's own axes. A point inside comes back
// unchanged, which makes its distance 0.
FVector ClampToBox(const FVector& Local, const FVector& Extent)
{
    return FVector(FMath::Clamp(Local.X, -Extent.X, Extent.X), FMath::Clamp(Local.Y, -Extent.Y, Extent.Y),
                   FMath::Clamp(Local.Z, -Extent.Z, Extent.Z));
}

// The squared distance from a point of the segment to the box is piecewise
// quadratic in the segment parameter, with pieces split where a coordinate
// crosses a face plane; each piece is minimised exactly.
double SegmentBox(const FVector& P, const FVector& Q, const FCore& Box, FVector& OutOnSegment, FVector& OutOnBox)
{
    const FVector A = Box.Rotation.UnrotateVector(P - Box.Center);
    const FVector D = Box.Rotation.UnrotateVector(Q - P);
    const FVector& E = Box.Extent;

    // The two ends and at most two face crossings per axis.
    double Breaks[8] = {0.0, 1.0};
    size_t BreakCount = 2;
    for (int32 I = 0; I < 3; ++I)
    {
        const double Di = Component(D, I);
        if (FMath::Abs(Di) > Tiny)
        {
            for (const double Bound : {-Component(E, I), Component(E, I)})
            {
                const double S = (Bound - Component(A, I)) / Di;
                if (S > 0.0 && S < 1.0)
                {
                    Breaks[BreakCount++] = S;
                }
            }
        }
    }
    // Insertion sort: a handful of values, and std::sort trips g++'s bounds warning on a fixed array.
    for (size_t K = 1; K < BreakCount; ++K)
    {
        const double Value = Breaks[K];
        size_t Slot = K;
        for (; Slot > 0 && Breaks[Slot - 1] > Value; --Slot)
        {
            Breaks[Slot] = Breaks[Slot - 1];
        }
        Breaks[Slot] = Value;
    }

    auto DistSq = [&](double S) {
        const FVector L = A + D * S;
        return (L - ClampToBox(L, E)).SizeSquared();
    };
    double BestS = 0.0;
    double BestDistSq = DistSq(0.0);
    auto Consider = [&](double S) {
        const double Value = DistSq(S);
        if (Value < BestDistSq)
        {
            BestDistSq = Value;
            BestS = S;
        }
    };
    for (size_t K = 0; K + 1 < BreakCount; ++K)
    {
        const double S0 = Breaks[K];
        const double S1 = Breaks[K + 1];
        Consider(S1);
        if (S1 - S0 <= 0.0)
        {
            continue;
        }
        const FVector Mid = A + D * ((S0 + S1) * 0.5);
        double Num = 0.0;
        double Den = 0.0;
        for (int32 I = 0; I < 3; ++I)
        {
            const double Mi = Component(Mid, I);
            const double Ei = Component(E, I);
            if (Mi > Ei || Mi < -Ei)
            {
                const double Bound = Mi > Ei ? Ei : -Ei;
                const double Di = Component(D, I);
                Num += Di * (Component(A, I) - Bound);
                Den += Di * Di;
            }
        }
        if (Den > Tiny)
        {
            Consider(FMath::Clamp(-Num / Den, S0, S1));
        }
    }
    const FVector Local = A + D * BestS;
    OutOnSegment = P + (Q - P) * BestS;
    OutOnBox = Box.Center + Box.Rotation.RotateVector(ClampToBox(Local, E));
    return std::sqrt(BestDistSq);
}

// A lower bound of the distance between two boxes: their widest gap along a separating axis.
double BoxBoxSeparation(const FCore& X, const FCore& Y)
{
    // Both boxes' faces and the nine edge pairs.
    FVector Axes[15];
    size_t AxisCount = 0;
    for (int32 I = 0; I < 3; ++I)
    {
        Axes[AxisCount++] = X.Rotation.GetAxis(EAxis(I));
        Axes[AxisCount++] = Y.Rotation.GetAxis(EAxis(I));
    }
    for (int32 I = 0; I < 3; ++I)
    {
        for (int32 J = 0; J < 3; ++J)
        {
            const FVector Cross = X.Rotation.GetAxis(EAxis(I)) ^ Y.Rotation.GetAxis(EAxis(J));
            if (Cross.SizeSquared() > 1e-10)
            {
                Axes[AxisCount++] = Cross.GetSafeNormal();
            }
        }
    }
    auto Projected = [](const FCore& Box, const FVector& L) {
        double R = 0.0;
        for (int32 I = 0; I < 3; ++I)
        {
            R += Component(Box.Extent, I) * FMath::Abs(Box.Rotation.GetAxis(EAxis(I)) | L);
        }
        return R;
    };
    double Separation = -std::numeric_limits<double>::max();
    const FVector Between = Y.Center - X.Center;
    for (size_t K = 0; K < AxisCount; ++K)
    {
        const FVector& L = Axes[K];
        Separation = std::max(Separation, FMath::Abs(Between | L) - Projected(X, L) - Projected(Y, L));
    }
    return Separation;
}

bool RaySphere(const FVector& Center, double Radius, const FVector& Start, const FVector& End, FContact& Out)
{
    const FVector D = End - Start;
    const FVector F = Start - Center;
    // A start inside or on the sphere is a contact at time 0, pushed out from the centre, or back
    // against the ray when it starts at the centre itself.
    if ((F | F) <= Radius * Radius)
    {
        Out = FContact();
        Out.Time = 0.0;
        Out.bStartPenetrating = true;
        Out.Normal = SafeNormal(F, -SafeNormal(D, FVector::UpVector));
        Out.ImpactPoint = Start;
        Out.PenetrationDepth = Radius - F.Size();
        return true;
    }
    const double A = D | D;
    if (A <= Tiny)
    {
        return false;
    }
    const double B = F | D;
    const double C = (F | F) - Radius * Radius;
    // The hit solves A*T*T + 2*B*T + C = 0. For radius 10 at the origin and a ray from -30 to 30
    // along X, A is 3600, B -1800 and C 800, so T is (1800 - 600) / 3600 = 0.333, at X = -10.
    const double Disc = B * B - A * C;
    if (Disc < 0.0)
    {
        return false;
    }
    // The smaller root is the entry. The start is outside, so a negative root means the sphere
    // lies behind the ray.
    const double T = (-B - std::sqrt(Disc)) / A;
    if (T < 0.0 || T > 1.0)
    {
        return false;
    }
    Out = FContact();
    Out.Time = T;
    Out.ImpactPoint = Start + D * T;
    Out.Normal = SafeNormal(Out.ImpactPoint - Center, -SafeNormal(D, FVector::UpVector));
    return true;
}

bool RayCapsule(const FVector& P0, const FVector& P1, double Radius, const FVector& Start, const FVector& End, FContact& Out)
{
    FVector OnSeg, OnRay;
    // Passing Start twice makes the second segment a point, so this is the distance from the start
    // to the capsule's axis.
    if (SegmentSegment(P0, P1, Start, Start, OnSeg, OnRay) <= Radius)
    {
        Out = FContact();
        Out.Time = 0.0;
        Out.bStartPenetrating = true;
        Out.Normal = SafeNormal(Start - OnSeg, -SafeNormal(End - Start, FVector::UpVector));
        Out.ImpactPoint = Start;
        Out.PenetrationDepth = Radius - (Start - OnSeg).Size();
        return true;
    }
    bool bHit = false;
    FContact Best;
    const FVector Seg = P1 - P0;
    const double Length = Seg.Size();
    const FVector D = End - Start;
    if (Length > Tiny)
    {
        const FVector U = Seg / Length;
        const FVector M = Start - P0;
        // Taking away the parts along the axis leaves a ray against a circle, solved as in
        // RaySphere.
        const FVector Mp = M - U * (M | U);
        const FVector Dp = D - U * (D | U);
        const double A = Dp | Dp;
        const double B = Mp | Dp;
        const double C = (Mp | Mp) - Radius * Radius;
        const double Disc = B * B - A * C;
        // A ray parallel to the axis has A near 0 and can enter only through the caps.
        if (A > Tiny && Disc >= 0.0)
        {
            const double T = (-B - std::sqrt(Disc)) / A;
            if (T >= 0.0 && T <= 1.0)
            {
                const FVector P = Start + D * T;
                const double H = (P - P0) | U;
                // Beyond either end the endless cylinder was hit where the capsule has no side,
                // and the caps decide.
                if (H >= 0.0 && H <= Length)
                {
                    bHit = true;
                    Best.Time = T;
                    Best.ImpactPoint = P;
                    Best.Normal = SafeNormal(P - (P0 + U * H), -SafeNormal(D, FVector::UpVector));
                }
            }
        }
    }
    for (const FVector& Cap : {P0, P1})
    {
        FContact CapHit;
        // The capsule is the cylinder joined with both end spheres, so the earliest entry into one
        // of them is the hit.
        if (RaySphere(Cap, Radius, Start, End, CapHit) && (!bHit || CapHit.Time < Best.Time))
        {
            bHit = true;
            Best = CapHit;
        }
    }
    if (bHit)
    {
        Out = Best;
    }
    return bHit;
}

bool RayBox(const FCore& Box, const FVector& Start, const FVector& End, FContact& Out)
{
    const FVector S = Box.Rotation.UnrotateVector(Start - Box.Center);
    const FVector D = Box.Rotation.UnrotateVector(End - Start);
    const FVector& E = Box.Extent;
    if (FMath::Abs(S.X) <= E.X && FMath::Abs(S.Y) <= E.Y && FMath::Abs(S.Z) <= E.Z)
    {
        // Out through the nearest face.
        int32 BestAxis = 0;
        double BestDepth = std::numeric_limits<double>::max();
        for (int32 I = 0; I < 3; ++I)
        {
            // With extents 10, 20, 30 and a start at (7, 0, 0) the depths are 3, 20 and 30, so the
            // way out is along X.
            const double Depth = Component(E, I) - FMath::Abs(Component(S, I));
            if (Depth < BestDepth)
            {
                BestDepth = Depth;
                BestAxis = I;
            }
        }
        FVector LocalNormal = Axis(BestAxis) * (Component(S, BestAxis) >= 0.0 ? 1.0 : -1.0);
        Out = FContact();
        Out.Time = 0.0;
        Out.bStartPenetrating = true;
        Out.Normal = Box.Rotation.RotateVector(LocalNormal);
        Out.ImpactPoint = Start;
        Out.PenetrationDepth = BestDepth;
        return true;
    }
    // TMin is the latest entry and TMax the earliest exit over the three pairs of faces; the ray
    // misses once TMin passes TMax. Starting at 0 and 1 keeps the result within the ray.
    double TMin = 0.0;
    double TMax = 1.0;
    int32 EntryAxis = -1;
    double EntrySign = 0.0;
    for (int32 I = 0; I < 3; ++I)
    {
        const double Si = Component(S, I);
        const double Di = Component(D, I);
        const double Ei = Component(E, I);
        if (FMath::Abs(Di) <= Tiny)
        {
            // A ray parallel to this pair of faces cannot be divided by Di: it either stays
            // outside them throughout or is not limited by them.
            if (Si < -Ei || Si > Ei)
            {
                return false;
            }
            continue;
        }
        double T1 = (-Ei - Si) / Di;
        double T2 = (Ei - Si) / Di;
        double Sign = -1.0;
        // Moving toward positive, the ray enters through the negative face, hence Sign -1. A swap
        // means it moves the other way and enters through the positive face.
        if (T1 > T2)
        {
            std::swap(T1, T2);
            Sign = 1.0;
        }
        if (T1 > TMin)
        {
            TMin = T1;
            EntryAxis = I;
            EntrySign = Sign;
        }
        TMax = std::min(TMax, T2);
        if (TMin > TMax)
        {
            return false;
        }
    }
    // No face was entered along the ray, so there is no normal to report.
    if (EntryAxis < 0)
    {
        return false;
    }
    Out = FContact();
    Out.Time = TMin;
    Out.ImpactPoint = Start + (End - Start) * TMin;
    Out.Normal = Box.Rotation.RotateVector(Axis(EntryAxis) * EntrySign);
    return true;
}

// The direction that pushes the moving core out of a target whose core it has entered.
FVector PenetrationNormal(const FCore& Moving, const FCore& Target, const FVector& OnMoving, const FVector& Delta)
{
    // Inside a box the way out is through the nearest face, chosen by depth as in RayBox.
    if (Target.Kind == FCore::Box)
    {
        const FVector Local = Target.Rotation.UnrotateVector(OnMoving - Target.Center);
        int32 BestAxis = 0;
        double BestDepth = std::numeric_limits<double>::max();
        for (int32 I = 0; I < 3; ++I)
        {
            const double Depth = Component(Target.Extent, I) - FMath::Abs(Component(Local, I));
            if (Depth < BestDepth)
            {
                BestDepth = Depth;
                BestAxis = I;
            }
        }
        return Target.Rotation.RotateVector(Axis(BestAxis) * (Component(Local, BestAxis) >= 0.0 ? 1.0 : -1.0));
    }
    (void)Moving;
    return -SafeNormal(Delta, FVector::UpVector);
}
} // namespace

FCore FCore::Translated(const FVector& Offset) const
{
    FCore Moved = *this;
    // All positions move together, whichever of them the kind uses, so one function serves points,
    // segments and boxes.
    Moved.A += Offset;
    Moved.B += Offset;
    Moved.Center += Offset;
    return Moved;
}

FCore MakeCore(const FCollisionShape& Shape, const FVector& Position, const FQuat& Rotation)
{
    FCore Core;
    Core.Center = Position;
    Core.Rotation = Rotation;
    // With both ends at the centre a point is a segment of length 0, which SegmentSegment accepts.
    Core.A = Position;
    Core.B = Position;
    switch (Shape.ShapeType)
    {
    case ECollisionShape::Line:
        break;
    case ECollisionShape::Sphere:
        Core.Radius = Shape.Radius;
        break;
    case ECollisionShape::Capsule:
    {
        Core.Radius = Shape.Radius;
        // HalfHeight includes the round cap: 88 with radius 34 leaves 54 on either side of the
        // centre. When nothing is left the capsule acts as a sphere.
        const double HalfSegment = std::max(0.0, double(Shape.HalfHeight) - double(Shape.Radius));
        if (HalfSegment > 0.0)
        {
            const FVector Up = Rotation.GetUpVector();
            Core.Kind = FCore::Segment;
            Core.A = Position - Up * HalfSegment;
            Core.B = Position + Up * HalfSegment;
        }
        break;
    }
    case ECollisionShape::Box:
        Core.Kind = FCore::Box;
        Core.Extent = Shape.HalfExtent;
        break;
    }
    return Core;
}

FCollisionBounds CoreBounds(const FCore& Core)
{
    FVector Reach(Core.Radius);
    FVector Low(std::fmin(Core.A.X, Core.B.X), std::fmin(Core.A.Y, Core.B.Y), std::fmin(Core.A.Z, Core.B.Z));
    FVector High(std::fmax(Core.A.X, Core.B.X), std::fmax(Core.A.Y, Core.B.Y), std::fmax(Core.A.Z, Core.B.Z));
    if (Core.Kind == FCore::Box)
    {
        const FVector AxisX = Core.Rotation.GetAxis(EAxis::X);
        const FVector AxisY = Core.Rotation.GetAxis(EAxis::Y);
        const FVector AxisZ = Core.Rotation.GetAxis(EAxis::Z);
        const FVector& E = Core.Extent;
        Reach += FVector(FMath::Abs(AxisX.X) * E.X + FMath::Abs(AxisY.X) * E.Y + FMath::Abs(AxisZ.X) * E.Z,
                         FMath::Abs(AxisX.Y) * E.X + FMath::Abs(AxisY.Y) * E.Y + FMath::Abs(AxisZ.Y) * E.Z,
                         FMath::Abs(AxisX.Z) * E.X + FMath::Abs(AxisY.Z) * E.Y + FMath::Abs(AxisZ.Z) * E.Z);
        Low = Core.Center;
        High = Core.Center;
    }
    const double Largest = std::max({FMath::Abs(Low.X), FMath::Abs(Low.Y), FMath::Abs(Low.Z), FMath::Abs(High.X), FMath::Abs(High.Y),
                                     FMath::Abs(High.Z), Reach.X, Reach.Y, Reach.Z});
    Reach += FVector(TouchTolerance + Largest * 1e-9);
    return {Low - Reach, High + Reach};
}

double CoreDistance(const FCore& X, const FCore& Y, FVector& OutOnX, FVector& OutOnY)
{
    if (X.Kind != FCore::Box && Y.Kind != FCore::Box)
    {
        return SegmentSegment(X.A, X.B, Y.A, Y.B, OutOnX, OutOnY);
    }
    if (X.Kind != FCore::Box)
    {
        return SegmentBox(X.A, X.B, Y, OutOnX, OutOnY);
    }
    if (Y.Kind != FCore::Box)
    {
        // The arguments are swapped to put the segment first, so the outputs are swapped too and
        // still match X and Y.
        return SegmentBox(Y.A, Y.B, X, OutOnY, OutOnX);
    }
    // For two boxes the outputs are the centres rather than closest points, and the distance is
    // the lower bound from the separating axes.
    OutOnX = X.Center;
    OutOnY = Y.Center;
    return std::max(0.0, BoxBoxSeparation(X, Y));
}

bool Overlap(const FCore& X, const FCore& Y)
{
    if (X.Kind == FCore::Box && Y.Kind == FCore::Box)
    {
        // Uses the signed separation directly, because CoreDistance cuts it off at 0 and would
        // hide the overlap.
        return BoxBoxSeparation(X, Y) < -TouchTolerance;
    }
    FVector OnX, OnY;
    // The tolerance keeps shapes that merely touch from counting as overlapping.
    return CoreDistance(X, Y, OnX, OnY) < X.Radius + Y.Radius - TouchTolerance;
}

bool Raycast(const FCore& Target, const FVector& Start, const FVector& End, FContact& OutContact)
{
    switch (Target.Kind)
    {
    case FCore::Point:
        // A point without a radius has no surface for a ray to hit.
        return Target.Radius > 0.0 && RaySphere(Target.A, Target.Radius, Start, End, OutContact);
    case FCore::Segment:
        return RayCapsule(Target.A, Target.B, Target.Radius, Start, End, OutContact);
    case FCore::Box:
        return RayBox(Target, Start, End, OutContact);
    }
    return false;
}

bool Sweep(const FCore& Moving, const FVector& Delta, const FCore& Target, FContact& OutContact)
{
    if (Moving.Kind == FCore::Box)
    {
        return false;
    }
    if (Moving.Kind == FCore::Point && Moving.Radius <= 0.0)
    {
        // A bare point sweeps out a line, so the direct ray solution replaces the search below.
        return Raycast(Target, Moving.A, Moving.A + Delta, OutContact);
    }
    const double Length = Delta.Size();
    const double R = Moving.Radius + Target.Radius;
    auto Distance = [&](double T, FVector& OnMoving, FVector& OnTarget) {
        return CoreDistance(Moving.Translated(Delta * T), Target, OnMoving, OnTarget);
    };
    FVector OnMoving, OnTarget;
    const double D0 = Distance(0.0, OnMoving, OnTarget);

    if (D0 < R - TouchTolerance)
    {
        bool bDeeper = Length <= Tiny;
        if (!bDeeper)
        {
            FVector M1, T1;
            // Tries the first 0.01 units of the move, or all of a shorter one. If the cores get no
            // closer the move is not blocked, so a shape that overlaps can still slide along or
            // back out.
            bDeeper = Distance(std::min(1.0, 0.01 / Length), M1, T1) < D0 - 1e-9;
        }
        if (!bDeeper)
        {
            return false;
        }
        OutContact = FContact();
        OutContact.Time = 0.0;
        OutContact.bStartPenetrating = true;
        OutContact.Normal = D0 > 1e-9 ? (OnMoving - OnTarget) / D0 : PenetrationNormal(Moving, Target, OnMoving, Delta);
        OutContact.ImpactPoint = OnTarget + OutContact.Normal * Target.Radius;
        // With radii adding up to 34 and cores 30 apart the depth is 4.
        OutContact.PenetrationDepth = R - D0;
        return true;
    }
    if (Length <= Tiny)
    {
        return false;
    }

    // The distance is convex in time: find its minimum, then the first time it reaches R.
    double Hi = 1.0;
    FVector Scratch1, Scratch2;
    // When the move ends in contact, its end already bounds the search. Otherwise the shape may
    // touch and pass on, so the closest approach has to be found first.
    if (Distance(1.0, Scratch1, Scratch2) >= R - TouchTolerance)
    {
        constexpr double InvPhi = 0.6180339887498949;
        double A = 0.0;
        double B = 1.0;
        // Golden-section search: the first probes lie at about 0.382 and 0.618, and each round
        // reuses one of the two distances and computes one new one.
        double C = B - (B - A) * InvPhi;
        double D = A + (B - A) * InvPhi;
        double FC = Distance(C, Scratch1, Scratch2);
        double FD = Distance(D, Scratch1, Scratch2);
        for (int32 Iteration = 0; Iteration < 80; ++Iteration)
        {
            // The lower probe shows which end can be cut off: with FC below FD the minimum cannot
            // lie beyond D.
            if (FC < FD)
            {
                B = D;
                D = C;
                FD = FC;
                C = B - (B - A) * InvPhi;
                FC = Distance(C, Scratch1, Scratch2);
            }
            else
            {
                A = C;
                C = D;
                FC = FD;
                D = A + (B - A) * InvPhi;
                FD = Distance(D, Scratch1, Scratch2);
            }
        }
        const double TMin = (A + B) * 0.5;
        // Even at its closest the shape stays clear, or grazes by no more than the tolerance, so
        // it misses.
        if (Distance(TMin, Scratch1, Scratch2) >= R - TouchTolerance)
        {
            return false;
        }
        Hi = TMin;
    }
    double Lo = 0.0;
    if (D0 > R)
    {
        for (int32 Iteration = 0; Iteration < 64; ++Iteration)
        {
            const double Mid = (Lo + Hi) * 0.5;
            // The distance stays above R at Lo and at or below R at Hi, so the halving closes in
            // on the first contact and not on the way out.
            if (Distance(Mid, Scratch1, Scratch2) <= R)
            {
                Hi = Mid;
            }
            else
            {
                Lo = Mid;
            }
        }
    }
    else
    {
        // The shapes start out touching within the tolerance and the move presses them together,
        // so contact is at the very start.
        Hi = 0.0;
    }
    const double ContactDistance = Distance(Hi, OnMoving, OnTarget);
    OutContact = FContact();
    // Stops SweepSkin units before contact, but not before the start of the move. The normal and
    // impact point are still taken at the contact itself, from the distance at Hi.
    OutContact.Time = std::max(0.0, Lo - SweepSkin / Length);
    OutContact.Normal = ContactDistance > 1e-9 ? (OnMoving - OnTarget) / ContactDistance : -Delta / Length;
    // Goes from the target's core out to its surface, one radius along the normal.
    OutContact.ImpactPoint = OnTarget + OutContact.Normal * Target.Radius;
    return true;
}
} // namespace CollisionGeometry
