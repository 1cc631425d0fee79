#include "Engine/CollisionBroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>

int32 FCollisionBroadPhase::AllocateNode()
{
    if (FreeList == NullProxy)
    {
        Nodes.emplace_back();
        Inner.emplace_back();
        UserData.push_back(nullptr);
        return int32(Nodes.size() - 1);
    }
    const int32 Node = FreeList;
    FreeList = Nodes[size_t(Node)].Parent;
    Nodes[size_t(Node)] = FNode();
    UserData[size_t(Node)] = nullptr;
    return Node;
}

void FCollisionBroadPhase::FreeNode(int32 Node)
{
    FNode& Freed = Nodes[size_t(Node)];
    Freed = FNode();
    UserData[size_t(Node)] = nullptr;
    Freed.Parent = FreeList;
    FreeList = Node;
}

int32 FCollisionBroadPhase::CreateProxy(const FCollisionBounds& Bounds, void* InUserData)
{
    const int32 Leaf = AllocateNode();
    FNode& Node = Nodes[size_t(Leaf)];
    Node.Bounds = Bounds.ExpandBy(FVector(Margin));
    UserData[size_t(Leaf)] = InUserData;
    Node.Height = 0;
    InsertLeaf(Leaf);
    ++ProxyCount;
    if (ProxyCount >= 64 && ProxyCount >= ProxyCountAtRebuild + ProxyCountAtRebuild / 2)
    {
        Rebuild();
    }
    return Leaf;
}

void FCollisionBroadPhase::DestroyProxy(int32 Proxy)
{
    check(Proxy >= 0 && size_t(Proxy) < Nodes.size() && Nodes[size_t(Proxy)].IsLeaf() && Nodes[size_t(Proxy)].Height == 0);
    RemoveLeaf(Proxy);
    FreeNode(Proxy);
    --ProxyCount;
}

void FCollisionBroadPhase::MoveProxy(int32 Proxy, const FCollisionBounds& Bounds)
{
    check(Proxy >= 0 && size_t(Proxy) < Nodes.size() && Nodes[size_t(Proxy)].IsLeaf() && Nodes[size_t(Proxy)].Height == 0);
    FNode& Node = Nodes[size_t(Proxy)];
    if (Node.Bounds.Contains(Bounds))
    {
        // A box that shrank a long way would keep a leaf too wide for good queries.
        const FCollisionBounds Loose = Bounds.ExpandBy(FVector(Margin * 4.0));
        if (Loose.Contains(Node.Bounds))
        {
            return;
        }
    }
    RemoveLeaf(Proxy);
    Nodes[size_t(Proxy)].Bounds = Bounds.ExpandBy(FVector(Margin));
    InsertLeaf(Proxy);
}

void FCollisionBroadPhase::InsertLeaf(int32 Leaf)
{
    if (Root == NullProxy)
    {
        Root = Leaf;
        Nodes[size_t(Root)].Parent = NullProxy;
        return;
    }

    // Walk down to the sibling whose union with the leaf costs the least,
    // counting what every ancestor on the way grows by.
    const FCollisionBounds LeafBounds = Nodes[size_t(Leaf)].Bounds;
    int32 Index = Root;
    while (!Nodes[size_t(Index)].IsLeaf())
    {
        const FNode& Node = Nodes[size_t(Index)];
        const double Area = Node.Bounds.HalfArea();
        const double CombinedArea = Node.Bounds.Union(LeafBounds).HalfArea();
        const double CostHere = 2.0 * CombinedArea;
        const double Inherited = 2.0 * (CombinedArea - Area);
        auto CostOf = [&](int32 Child) {
            const FNode& ChildNode = Nodes[size_t(Child)];
            const double Grown = ChildNode.Bounds.Union(LeafBounds).HalfArea();
            return ChildNode.IsLeaf() ? Grown + Inherited : Grown - ChildNode.Bounds.HalfArea() + Inherited;
        };
        const double Cost1 = CostOf(Node.Child1);
        const double Cost2 = CostOf(Node.Child2);
        if (CostHere < Cost1 && CostHere < Cost2)
        {
            break;
        }
        Index = Cost1 <= Cost2 ? Node.Child1 : Node.Child2;
    }

    const int32 Sibling = Index;
    const int32 OldParent = Nodes[size_t(Sibling)].Parent;
    const int32 NewParent = AllocateNode();
    {
        FNode& Parent = Nodes[size_t(NewParent)];
        Parent.Parent = OldParent;
        Parent.Bounds = LeafBounds.Union(Nodes[size_t(Sibling)].Bounds);
        Parent.Height = Nodes[size_t(Sibling)].Height + 1;
        Parent.Child1 = Sibling;
        Parent.Child2 = Leaf;
    }
    if (OldParent != NullProxy)
    {
        FNode& Grand = Nodes[size_t(OldParent)];
        (Grand.Child1 == Sibling ? Grand.Child1 : Grand.Child2) = NewParent;
    }
    else
    {
        Root = NewParent;
    }
    Nodes[size_t(Sibling)].Parent = NewParent;
    Nodes[size_t(Leaf)].Parent = NewParent;
    RefitUpwards(Nodes[size_t(Leaf)].Parent);
}

void FCollisionBroadPhase::RemoveLeaf(int32 Leaf)
{
    if (Leaf == Root)
    {
        Root = NullProxy;
        return;
    }
    const int32 Parent = Nodes[size_t(Leaf)].Parent;
    const int32 Grand = Nodes[size_t(Parent)].Parent;
    const int32 Sibling = Nodes[size_t(Parent)].Child1 == Leaf ? Nodes[size_t(Parent)].Child2 : Nodes[size_t(Parent)].Child1;
    if (Grand != NullProxy)
    {
        FNode& GrandNode = Nodes[size_t(Grand)];
        (GrandNode.Child1 == Parent ? GrandNode.Child1 : GrandNode.Child2) = Sibling;
        Nodes[size_t(Sibling)].Parent = Grand;
        FreeNode(Parent);
        RefitUpwards(Grand);
    }
    else
    {
        Root = Sibling;
        Nodes[size_t(Sibling)].Parent = NullProxy;
        FreeNode(Parent);
    }
    Nodes[size_t(Leaf)].Parent = NullProxy;
}

void FCollisionBroadPhase::RefitUpwards(int32 Node)
{
    for (int32 Index = Node; Index != NullProxy;)
    {
        Index = Balance(Index);
        FNode& Current = Nodes[size_t(Index)];
        const FNode& Child1 = Nodes[size_t(Current.Child1)];
        const FNode& Child2 = Nodes[size_t(Current.Child2)];
        Current.Height = 1 + std::max(Child1.Height, Child2.Height);
        Current.Bounds = Child1.Bounds.Union(Child2.Bounds);
        StoreInner(Index);
        Index = Current.Parent;
    }
}

// When one child of A is more than one level taller than the other, the taller
// child rises into A's place and A takes the shorter of its children: an AVL
// rotation, with boxes refitted. Answers the node now in A's place.
int32 FCollisionBroadPhase::Balance(int32 A)
{
    FNode& NodeA = Nodes[size_t(A)];
    if (NodeA.IsLeaf() || NodeA.Height < 2)
    {
        return A;
    }
    const int32 B = NodeA.Child1;
    const int32 C = NodeA.Child2;
    const int32 Imbalance = Nodes[size_t(C)].Height - Nodes[size_t(B)].Height;

    auto Rotate = [&](int32 Up, int32 Other) {
        // Up (a child of A) rises above A; Other is A's remaining child.
        FNode& NodeUp = Nodes[size_t(Up)];
        const int32 F = NodeUp.Child1;
        const int32 G = NodeUp.Child2;
        NodeUp.Child1 = A;
        NodeUp.Parent = NodeA.Parent;
        NodeA.Parent = Up;
        if (NodeUp.Parent != NullProxy)
        {
            FNode& Above = Nodes[size_t(NodeUp.Parent)];
            (Above.Child1 == A ? Above.Child1 : Above.Child2) = Up;
        }
        else
        {
            Root = Up;
        }
        const bool bFTaller = Nodes[size_t(F)].Height > Nodes[size_t(G)].Height;
        const int32 Keep = bFTaller ? F : G;
        const int32 Give = bFTaller ? G : F;
        NodeUp.Child2 = Keep;
        (NodeA.Child1 == Up ? NodeA.Child1 : NodeA.Child2) = Give;
        Nodes[size_t(Give)].Parent = A;
        NodeA.Bounds = Nodes[size_t(Other)].Bounds.Union(Nodes[size_t(Give)].Bounds);
        NodeUp.Bounds = NodeA.Bounds.Union(Nodes[size_t(Keep)].Bounds);
        NodeA.Height = 1 + std::max(Nodes[size_t(Other)].Height, Nodes[size_t(Give)].Height);
        NodeUp.Height = 1 + std::max(NodeA.Height, Nodes[size_t(Keep)].Height);
        StoreInner(A);
        return Up;
    };
    if (Imbalance > 1)
    {
        return Rotate(C, B);
    }
    if (Imbalance < -1)
    {
        return Rotate(B, C);
    }
    return A;
}

namespace
{
float RoundedDown(double Value)
{
    const float Rounded = float(Value);
    return double(Rounded) > Value ? std::nextafter(Rounded, -std::numeric_limits<float>::infinity()) : Rounded;
}

float RoundedUp(double Value)
{
    const float Rounded = float(Value);
    return double(Rounded) < Value ? std::nextafter(Rounded, std::numeric_limits<float>::infinity()) : Rounded;
}
} // namespace

void FCollisionBroadPhase::StoreInner(int32 Node)
{
    const FNode& Source = Nodes[size_t(Node)];
    FInnerNode& Stored = Inner[size_t(Node)];
    const int32 Children[2] = {Source.Child1, Source.Child2};
    for (int32 Side = 0; Side < 2; ++Side)
    {
        const FNode& Child = Nodes[size_t(Children[Side])];
        Stored.Low[Side][0] = RoundedDown(Child.Bounds.Min.X);
        Stored.Low[Side][1] = RoundedDown(Child.Bounds.Min.Y);
        Stored.Low[Side][2] = RoundedDown(Child.Bounds.Min.Z);
        Stored.High[Side][0] = RoundedUp(Child.Bounds.Max.X);
        Stored.High[Side][1] = RoundedUp(Child.Bounds.Max.Y);
        Stored.High[Side][2] = RoundedUp(Child.Bounds.Max.Z);
        Stored.Child[Side] = Child.IsLeaf() ? ~Children[Side] : Children[Side];
    }
}

void FCollisionBroadPhase::Rebuild()
{
    RebuildScratch.clear();
    for (size_t Index = 0; Index < Nodes.size(); ++Index)
    {
        const FNode& Node = Nodes[Index];
        if (Node.Height == 0)
        {
            RebuildScratch.push_back(int32(Index));
        }
        else if (Node.Height > 0)
        {
            FreeNode(int32(Index));
        }
    }
    // Free nodes in ascending order, so that the build lays each subtree out close together.
    FreeList = NullProxy;
    for (size_t Index = Nodes.size(); Index-- > 0;)
    {
        if (Nodes[Index].Height < 0)
        {
            Nodes[Index].Parent = FreeList;
            FreeList = int32(Index);
        }
    }
    ProxyCountAtRebuild = ProxyCount;
    Root = RebuildScratch.empty() ? NullProxy : BuildRange(RebuildScratch.data(), RebuildScratch.data() + RebuildScratch.size(), NullProxy);
}

int32 FCollisionBroadPhase::BuildRange(int32* First, int32* Last, int32 Parent)
{
    if (Last - First == 1)
    {
        Nodes[size_t(*First)].Parent = Parent;
        return *First;
    }
    auto Centre = [&](int32 Leaf, int32 Axis) {
        const FCollisionBounds& Bounds = Nodes[size_t(Leaf)].Bounds;
        return Axis == 0 ? Bounds.Min.X + Bounds.Max.X : (Axis == 1 ? Bounds.Min.Y + Bounds.Max.Y : Bounds.Min.Z + Bounds.Max.Z);
    };
    FVector Low(Centre(*First, 0), Centre(*First, 1), Centre(*First, 2));
    FVector High = Low;
    for (const int32* Leaf = First; Leaf != Last; ++Leaf)
    {
        const FVector Point(Centre(*Leaf, 0), Centre(*Leaf, 1), Centre(*Leaf, 2));
        Low = FVector(std::min(Low.X, Point.X), std::min(Low.Y, Point.Y), std::min(Low.Z, Point.Z));
        High = FVector(std::max(High.X, Point.X), std::max(High.Y, Point.Y), std::max(High.Z, Point.Z));
    }
    const FVector Spread = High - Low;
    const int32 Axis = Spread.X >= Spread.Y && Spread.X >= Spread.Z ? 0 : (Spread.Y >= Spread.Z ? 1 : 2);
    int32* Middle = First + (Last - First) / 2;
    std::nth_element(First, Middle, Last, [&](int32 A, int32 B) { return Centre(A, Axis) < Centre(B, Axis); });

    const int32 Node = AllocateNode();
    const int32 Child1 = BuildRange(First, Middle, Node);
    const int32 Child2 = BuildRange(Middle, Last, Node);
    FNode& Built = Nodes[size_t(Node)];
    Built.Parent = Parent;
    Built.Child1 = Child1;
    Built.Child2 = Child2;
    Built.Height = 1 + std::max(Nodes[size_t(Child1)].Height, Nodes[size_t(Child2)].Height);
    Built.Bounds = Nodes[size_t(Child1)].Bounds.Union(Nodes[size_t(Child2)].Bounds);
    StoreInner(Node);
    return Node;
}

bool FCollisionBroadPhase::ValidateNode(int32 Node, int32 Parent, int32& OutLeaves) const
{
    const FNode& Current = Nodes[size_t(Node)];
    if (Current.Parent != Parent)
    {
        return false;
    }
    if (Current.IsLeaf())
    {
        ++OutLeaves;
        return Current.Height == 0 && Current.Child2 == NullProxy;
    }
    const FNode& Child1 = Nodes[size_t(Current.Child1)];
    const FNode& Child2 = Nodes[size_t(Current.Child2)];
    const FInnerNode& Stored = Inner[size_t(Node)];
    for (int32 Side = 0; Side < 2; ++Side)
    {
        const int32 Child = Side == 0 ? Current.Child1 : Current.Child2;
        const FCollisionBounds& Exact = Nodes[size_t(Child)].Bounds;
        const FCollisionBounds Copy{FVector(Stored.Low[Side][0], Stored.Low[Side][1], Stored.Low[Side][2]),
                                    FVector(Stored.High[Side][0], Stored.High[Side][1], Stored.High[Side][2])};
        if (!Copy.Contains(Exact) || Stored.Child[Side] != (Nodes[size_t(Child)].IsLeaf() ? ~Child : Child))
        {
            return false;
        }
    }
    if (Current.Height != 1 + std::max(Child1.Height, Child2.Height) || !Current.Bounds.Contains(Child1.Bounds) || !Current.Bounds.Contains(Child2.Bounds))
    {
        return false;
    }
    return ValidateNode(Current.Child1, Node, OutLeaves) && ValidateNode(Current.Child2, Node, OutLeaves);
}

bool FCollisionBroadPhase::Validate() const
{
    int32 Leaves = 0;
    if (Root != NullProxy && !ValidateNode(Root, NullProxy, Leaves))
    {
        return false;
    }
    return Leaves == ProxyCount;
}
