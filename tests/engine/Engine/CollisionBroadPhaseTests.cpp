#include "Engine/CollisionBroadPhase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace
{
FCollisionBounds BoxAt(const FVector& Center, const FVector& Half)
{
    return {Center - Half, Center + Half};
}

// Whether the box of half size Extent moving from Start by Delta meets Bounds
// before MaxFraction of the way: the slab test, done plainly.
bool PlainCastMeets(const FVector& Start, const FVector& Delta, const FVector& Extent, const FCollisionBounds& Bounds, double MaxFraction)
{
    const FCollisionBounds Grown = Bounds.ExpandBy(Extent);
    double Enter = 0.0;
    double Leave = MaxFraction;
    const double S[3] = {Start.X, Start.Y, Start.Z};
    const double D[3] = {Delta.X, Delta.Y, Delta.Z};
    const double Lo[3] = {Grown.Min.X, Grown.Min.Y, Grown.Min.Z};
    const double Hi[3] = {Grown.Max.X, Grown.Max.Y, Grown.Max.Z};
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        if (D[Axis] == 0.0)
        {
            if (S[Axis] < Lo[Axis] || S[Axis] > Hi[Axis])
            {
                return false;
            }
            continue;
        }
        const double T1 = (Lo[Axis] - S[Axis]) / D[Axis];
        const double T2 = (Hi[Axis] - S[Axis]) / D[Axis];
        Enter = std::max(Enter, std::min(T1, T2));
        Leave = std::min(Leave, std::max(T1, T2));
    }
    return Enter <= Leave;
}

class FBroadPhaseTest : public ::testing::Test
{
protected:
    struct FLeaf
    {
        int32 Proxy;
        FCollisionBounds Bounds;
    };

    FVector RandomPoint(double Side) { return FVector(Unit(Random) * Side, Unit(Random) * Side, Unit(Random) * Side); }
    FVector RandomHalf() { return FVector(1.0 + Unit(Random) * 30.0, 1.0 + Unit(Random) * 30.0, 1.0 + Unit(Random) * 30.0); }

    // Every leaf whose grown box a query may meet must be visited; the tree's
    // margin may let it visit a few more, never fewer.
    void ExpectQueriesFindEveryLeaf(int32 Queries)
    {
        for (int32 Query = 0; Query < Queries; ++Query)
        {
            const FCollisionBounds Area = BoxAt(RandomPoint(1000.0), RandomHalf() * 3.0);
            std::set<int32> Visited;
            Tree.QueryBounds(Area, [&](int32 Proxy) {
                EXPECT_TRUE(Visited.insert(Proxy).second) << "visited twice";
                return true;
            });
            for (const FLeaf& Leaf : Leaves)
            {
                if (Leaf.Bounds.Intersects(Area))
                {
                    EXPECT_TRUE(Visited.count(Leaf.Proxy)) << "missed a leaf that meets the box";
                }
                if (Visited.count(Leaf.Proxy))
                {
                    EXPECT_TRUE(Tree.GetFatBounds(Leaf.Proxy).Intersects(Area));
                }
            }

            const FVector Start = RandomPoint(1000.0);
            FVector Delta = (RandomPoint(1000.0) - Start);
            if (Query % 7 == 0)
            {
                Delta.Y = 0.0; // parallel to a face
            }
            const FVector Extent = Query % 2 ? RandomHalf() : FVector::ZeroVector;
            std::set<int32> Cast;
            Tree.CastBox(Start, Delta, Extent, 1.0, [&](int32 Proxy, double MaxFraction) {
                Cast.insert(Proxy);
                return MaxFraction;
            });
            for (const FLeaf& Leaf : Leaves)
            {
                if (PlainCastMeets(Start, Delta, Extent, Leaf.Bounds, 1.0))
                {
                    EXPECT_TRUE(Cast.count(Leaf.Proxy)) << "the cast missed a leaf on its way";
                }
            }
        }
    }

    FCollisionBroadPhase Tree;
    std::vector<FLeaf> Leaves;
    std::mt19937_64 Random{42};
    std::uniform_real_distribution<double> Unit{0.0, 1.0};
};
} // namespace

TEST_F(FBroadPhaseTest, QueriesFindEveryLeafThroughInsertsMovesAndRemovals)
{
    EXPECT_EQ(Tree.GetHeight(), 0);
    Tree.QueryBounds(BoxAt(FVector::ZeroVector, FVector(1e9)), [](int32) {
        ADD_FAILURE() << "an empty tree has nothing to visit";
        return true;
    });
    for (int32 Index = 0; Index < 600; ++Index)
    {
        const FCollisionBounds Bounds = BoxAt(RandomPoint(1000.0), RandomHalf());
        Leaves.push_back({Tree.CreateProxy(Bounds, &Leaves), Bounds});
    }
    ASSERT_TRUE(Tree.Validate());
    EXPECT_EQ(Tree.GetProxyCount(), 600);
    // Balanced: far below the 600 levels of a list.
    EXPECT_LE(Tree.GetHeight(), 20);
    ExpectQueriesFindEveryLeaf(40);

    for (int32 Round = 0; Round < 3; ++Round)
    {
        for (FLeaf& Leaf : Leaves)
        {
            // Small steps stay inside the grown box; some leaves jump far.
            const bool bJump = Unit(Random) < 0.3;
            const FVector Step = bJump ? RandomPoint(1000.0) - Leaf.Bounds.Min : FVector(Unit(Random) * 4.0 - 2.0);
            Leaf.Bounds = {Leaf.Bounds.Min + Step, Leaf.Bounds.Max + Step};
            Tree.MoveProxy(Leaf.Proxy, Leaf.Bounds);
            EXPECT_TRUE(Tree.GetFatBounds(Leaf.Proxy).Contains(Leaf.Bounds));
        }
        ASSERT_TRUE(Tree.Validate());
        ExpectQueriesFindEveryLeaf(20);
    }

    // Remove every other leaf, then add new ones into the freed nodes.
    std::vector<FLeaf> Kept;
    for (size_t Index = 0; Index < Leaves.size(); ++Index)
    {
        if (Index % 2)
        {
            Tree.DestroyProxy(Leaves[Index].Proxy);
        }
        else
        {
            Kept.push_back(Leaves[Index]);
        }
    }
    Leaves = Kept;
    ASSERT_TRUE(Tree.Validate());
    for (int32 Index = 0; Index < 100; ++Index)
    {
        const FCollisionBounds Bounds = BoxAt(RandomPoint(1000.0), RandomHalf());
        Leaves.push_back({Tree.CreateProxy(Bounds, nullptr), Bounds});
    }
    ASSERT_TRUE(Tree.Validate());
    EXPECT_EQ(Tree.GetProxyCount(), int32(Leaves.size()));
    ExpectQueriesFindEveryLeaf(40);

    for (const FLeaf& Leaf : Leaves)
    {
        Tree.DestroyProxy(Leaf.Proxy);
    }
    EXPECT_TRUE(Tree.Validate());
    EXPECT_EQ(Tree.GetProxyCount(), 0);
}

TEST_F(FBroadPhaseTest, ACastStopsOrShortensWhenTheVisitorSaysSo)
{
    // A row of boxes along X: a cast shortened at the first leaf it visits
    // never reaches the far end of the row.
    for (int32 Index = 0; Index < 50; ++Index)
    {
        const FCollisionBounds Bounds = BoxAt(FVector(100.0 * Index, 0.0, 0.0), FVector(10.0));
        Leaves.push_back({Tree.CreateProxy(Bounds, reinterpret_cast<void*>(intptr_t(Index + 1))), Bounds});
    }
    const FVector Start(-50.0, 0.0, 0.0);
    const FVector Delta(5000.0, 0.0, 0.0);
    int32 Visits = 0;
    Tree.CastBox(Start, Delta, FVector::ZeroVector, 1.0, [&](int32, double) {
        ++Visits;
        return -1.0;
    });
    EXPECT_EQ(Visits, 1);

    std::vector<intptr_t> Reached;
    Tree.CastBox(Start, Delta, FVector::ZeroVector, 1.0, [&](int32 Proxy, double MaxFraction) {
        const intptr_t Index = reinterpret_cast<intptr_t>(Tree.GetUserData(Proxy)) - 1;
        Reached.push_back(Index);
        // The box's near face, as a fraction of the way.
        return std::min(MaxFraction, (100.0 * double(Index) - 10.0 - Start.X) / Delta.X);
    });
    ASSERT_FALSE(Reached.empty());
    const intptr_t Nearest = *std::min_element(Reached.begin(), Reached.end());
    EXPECT_EQ(Nearest, 0);
    // Boxes beyond the nearest are pruned once it is found (the margin lets a neighbour through).
    EXPECT_LT(Reached.size(), 10u);

    int32 Found = 0;
    Tree.QueryBounds(BoxAt(FVector::ZeroVector, FVector(1e6)), [&](int32) { return ++Found < 3; });
    EXPECT_EQ(Found, 3);
}
