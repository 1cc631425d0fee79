#pragma once

#include "Core/Check.h"
#include "Core/MathTypes.h"

#include <cmath>
#include <vector>

// An axis-aligned box in world space, in doubles like every coordinate here.
struct FCollisionBounds
{
    FVector Min = FVector::ZeroVector;
    FVector Max = FVector::ZeroVector;

    bool Intersects(const FCollisionBounds& Other) const
    {
        return Min.X <= Other.Max.X && Other.Min.X <= Max.X && Min.Y <= Other.Max.Y && Other.Min.Y <= Max.Y && Min.Z <= Other.Max.Z &&
               Other.Min.Z <= Max.Z;
    }
    bool Contains(const FCollisionBounds& Other) const
    {
        return Min.X <= Other.Min.X && Min.Y <= Other.Min.Y && Min.Z <= Other.Min.Z && Other.Max.X <= Max.X && Other.Max.Y <= Max.Y &&
               Other.Max.Z <= Max.Z;
    }
    FCollisionBounds Union(const FCollisionBounds& Other) const
    {
        auto Lower = [](double A, double B) { return A < B ? A : B; };
        auto Upper = [](double A, double B) { return A > B ? A : B; };
        return {FVector(Lower(Min.X, Other.Min.X), Lower(Min.Y, Other.Min.Y), Lower(Min.Z, Other.Min.Z)),
                FVector(Upper(Max.X, Other.Max.X), Upper(Max.Y, Other.Max.Y), Upper(Max.Z, Other.Max.Z))};
    }
    FCollisionBounds ExpandBy(const FVector& Amount) const { return {Min - Amount, Max + Amount}; }
    // Half the surface area: the cost a box adds to every query that reaches it.
    double HalfArea() const
    {
        const FVector Size = Max - Min;
        return Size.X * Size.Y + Size.Y * Size.Z + Size.Z * Size.X;
    }
};

// The broad phase of the world's collision: a dynamic bounding-volume tree over
// the primitives' boxes, kept balanced by rotations as leaves come and go.
// Each leaf holds a box grown by a margin, so that a primitive moving a little
// stays inside its leaf and costs the tree nothing. Queries visit the leaves
// whose grown boxes the query meets; the caller runs the exact test on each.
//
// Proxies are small integers, stable while the proxy lives. Queries allocate
// nothing.
class FCollisionBroadPhase
{
public:
    static constexpr int32 NullProxy = -1;

    explicit FCollisionBroadPhase(double InMargin = 10.0) : Margin(InMargin) {}

    int32 CreateProxy(const FCollisionBounds& Bounds, void* InUserData);
    void DestroyProxy(int32 Proxy);
    // Follows a proxy's new box; the tree changes only when the box leaves the grown one.
    void MoveProxy(int32 Proxy, const FCollisionBounds& Bounds);

    void* GetUserData(int32 Proxy) const { return UserData[size_t(Proxy)]; }
    const FCollisionBounds& GetFatBounds(int32 Proxy) const { return Nodes[size_t(Proxy)].Bounds; }
    int32 GetProxyCount() const { return ProxyCount; }
    // The longest path from the root to a leaf; 0 for a tree of one leaf or none.
    int32 GetHeight() const { return Root == NullProxy ? 0 : Nodes[size_t(Root)].Height; }
    // Checks the tree's links, heights and boxes; false at the first fault.
    bool Validate() const;

    // Calls Visit(Proxy) for each leaf whose box meets Bounds, until Visit answers false.
    template <typename VisitorType>
    void QueryBounds(const FCollisionBounds& Bounds, VisitorType&& Visit) const;

    // A box of half size Extent moving from Start by Delta: calls
    // Visit(Proxy, MaxFraction) for each leaf the moving box may meet before
    // MaxFraction of the way. Visit answers the new MaxFraction (below 0 stops),
    // so that a query for the nearest hit prunes what lies beyond its best.
    template <typename VisitorType>
    void CastBox(const FVector& Start, const FVector& Delta, const FVector& Extent, double MaxFraction, VisitorType&& Visit) const;

private:
    // One cache line each: a query reads nothing else of the nodes it passes through.
    struct alignas(64) FNode
    {
        FCollisionBounds Bounds;
        int32 Child1 = NullProxy;
        int32 Child2 = NullProxy;
        // The parent, or the next free node while this one is free.
        int32 Parent = NullProxy;
        // 0 for a leaf, -1 while free.
        int32 Height = -1;

        bool IsLeaf() const { return Child1 == NullProxy; }
    };
    static_assert(sizeof(FNode) == 64);

    // What a query reads of an inner node: both children's boxes, in floats
    // rounded outwards so they only ever grow, and the children, a leaf L as
    // ~L. One cache line tells a query which children to go on to.
    struct alignas(64) FInnerNode
    {
        float Low[2][3];
        float High[2][3];
        int32 Child[2];
    };
    static_assert(sizeof(FInnerNode) == 64);

    // Deep enough for any tree of 2^31 leaves balanced as this one is.
    static constexpr int32 StackSize = 128;

    int32 AllocateNode();
    void FreeNode(int32 Node);
    void InsertLeaf(int32 Leaf);
    void RemoveLeaf(int32 Leaf);
    int32 Balance(int32 Node);
    // Builds the inner nodes anew, top down, splitting the leaves at the median
    // of their widest spread: incremental insertion of a level placed in bulk
    // leaves boxes that overlap more than they need to.
    void Rebuild();
    int32 BuildRange(int32* First, int32* Last, int32 Parent);
    // Refits boxes and heights from Node up to the root, balancing on the way.
    void RefitUpwards(int32 Node);
    bool ValidateNode(int32 Node, int32 Parent, int32& OutLeaves) const;
    // Copies the children's boxes of an inner node into what queries read.
    void StoreInner(int32 Node);
    static bool MeetsBox(const FInnerNode& Node, int32 Side, const FCollisionBounds& Bounds);

    // Where the segment enters the box, as a fraction no greater than MaxFraction; below 0 when it misses.
    static double SegmentEntry(const FVector& Start, const double InverseDelta[3], const bool bParallel[3], const FCollisionBounds& Bounds,
                               double MaxFraction);

    std::vector<FNode> Nodes;
    // By node, kept for the inner ones.
    std::vector<FInnerNode> Inner;
    // By node, read only for the leaves a query reaches.
    std::vector<void*> UserData;
    int32 Root = NullProxy;
    int32 FreeList = NullProxy;
    int32 ProxyCount = 0;
    // The number of proxies at the last rebuild: the tree is built again
    // whenever it has grown by half since, which costs each proxy O(log N).
    int32 ProxyCountAtRebuild = 0;
    std::vector<int32> RebuildScratch;
    double Margin;
};

template <typename VisitorType>
void FCollisionBroadPhase::QueryBounds(const FCollisionBounds& Bounds, VisitorType&& Visit) const
{
    if (Root == NullProxy || !Nodes[size_t(Root)].Bounds.Intersects(Bounds))
    {
        return;
    }
    if (Nodes[size_t(Root)].IsLeaf())
    {
        Visit(Root);
        return;
    }
    int32 Stack[StackSize];
    int32 Count = 0;
    Stack[Count++] = Root;
    while (Count > 0)
    {
        const FInnerNode& Node = Inner[size_t(Stack[--Count])];
        for (int32 Side = 1; Side >= 0; --Side)
        {
            if (!MeetsBox(Node, Side, Bounds))
            {
                continue;
            }
            const int32 Child = Node.Child[Side];
            if (Child < 0)
            {
                if (!Visit(~Child))
                {
                    return;
                }
                continue;
            }
            check(Count < StackSize);
            Stack[Count++] = Child;
        }
    }
}

template <typename VisitorType>
void FCollisionBroadPhase::CastBox(const FVector& Start, const FVector& Delta, const FVector& Extent, double MaxFraction,
                                   VisitorType&& Visit) const
{
    if (Root == NullProxy || !(MaxFraction >= 0.0))
    {
        return;
    }
    const double Components[3] = {Delta.X, Delta.Y, Delta.Z};
    double InverseDelta[3];
    bool bParallel[3];
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        bParallel[Axis] = Components[Axis] == 0.0;
        InverseDelta[Axis] = bParallel[Axis] ? 0.0 : 1.0 / Components[Axis];
    }
    if (SegmentEntry(Start, InverseDelta, bParallel, Nodes[size_t(Root)].Bounds.ExpandBy(Extent), MaxFraction) < 0.0)
    {
        return;
    }
    if (Nodes[size_t(Root)].IsLeaf())
    {
        Visit(Root, MaxFraction);
        return;
    }

    // A leaf is pushed as ~Leaf. Nearer children go first, so that a visitor
    // that shortens the cast prunes the rest early.
    struct FPending
    {
        int32 Node;
        double Entry;
    };
    FPending Stack[StackSize];
    int32 Count = 0;
    Stack[Count++] = {Root, 0.0};
    while (Count > 0)
    {
        const FPending Pending = Stack[--Count];
        if (Pending.Entry > MaxFraction)
        {
            continue;
        }
        if (Pending.Node < 0)
        {
            MaxFraction = Visit(~Pending.Node, MaxFraction);
            if (!(MaxFraction >= 0.0))
            {
                return;
            }
            continue;
        }
        const FInnerNode& Node = Inner[size_t(Pending.Node)];
        // Large trees live in the outer caches: start fetching the children
        // while their boxes are tested, so that the next steps down find them.
        for (const int32 Child : Node.Child)
        {
            if (Child >= 0)
            {
                __builtin_prefetch(&Inner[size_t(Child)]);
            }
        }
        double Entries[2];
        for (int32 Side = 0; Side < 2; ++Side)
        {
            const FCollisionBounds ChildBounds{FVector(Node.Low[Side][0], Node.Low[Side][1], Node.Low[Side][2]) - Extent,
                                               FVector(Node.High[Side][0], Node.High[Side][1], Node.High[Side][2]) + Extent};
            Entries[Side] = SegmentEntry(Start, InverseDelta, bParallel, ChildBounds, MaxFraction);
        }
        check(Count + 2 <= StackSize);
        const int32 Near = Entries[0] <= Entries[1] ? 0 : 1;
        for (const int32 Side : {1 - Near, Near})
        {
            if (Entries[Side] >= 0.0)
            {
                Stack[Count++] = {Node.Child[Side], Entries[Side]};
            }
        }
    }
}

inline bool FCollisionBroadPhase::MeetsBox(const FInnerNode& Node, int32 Side, const FCollisionBounds& Bounds)
{
    return double(Node.Low[Side][0]) <= Bounds.Max.X && Bounds.Min.X <= double(Node.High[Side][0]) && double(Node.Low[Side][1]) <= Bounds.Max.Y &&
           Bounds.Min.Y <= double(Node.High[Side][1]) && double(Node.Low[Side][2]) <= Bounds.Max.Z && Bounds.Min.Z <= double(Node.High[Side][2]);
}

inline double FCollisionBroadPhase::SegmentEntry(const FVector& Start, const double InverseDelta[3], const bool bParallel[3],
                                                 const FCollisionBounds& Bounds, double MaxFraction)
{
    const double Origin[3] = {Start.X, Start.Y, Start.Z};
    const double Low[3] = {Bounds.Min.X, Bounds.Min.Y, Bounds.Min.Z};
    const double High[3] = {Bounds.Max.X, Bounds.Max.Y, Bounds.Max.Z};
    double Enter = 0.0;
    double Leave = MaxFraction;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        if (bParallel[Axis])
        {
            if (Origin[Axis] < Low[Axis] || Origin[Axis] > High[Axis])
            {
                return -1.0;
            }
            continue;
        }
        double T1 = (Low[Axis] - Origin[Axis]) * InverseDelta[Axis];
        double T2 = (High[Axis] - Origin[Axis]) * InverseDelta[Axis];
        if (T1 > T2)
        {
            const double Swap = T1;
            T1 = T2;
            T2 = Swap;
        }
        Enter = T1 > Enter ? T1 : Enter;
        Leave = T2 < Leave ? T2 : Leave;
        if (Enter > Leave)
        {
            return -1.0;
        }
    }
    return Enter;
}
