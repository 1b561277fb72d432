/*
 * Checks that transforms combine, invert and map boxes correctly, including a transform without an
 * inverse.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Geometry, InverseUndoesATransformAndACollapsedOneHitsNothing)
{
    // The right-hand transform applies first: (1, 1) becomes (-1, 4), and the left one turns that
    // into (1, 6).
    const Transform mirrored = Transform{0, 1, -1, 0, 5, 7} * Transform{-2, 0, 0, 4, 1, 0};
    EXPECT_EQ(mirrored.apply(Vec2{1, 1}), Vec2(1, 6));
    EXPECT_EQ(mirrored.inverse().apply(Vec2{1, 6}), Vec2(1, 1));
    EXPECT_EQ(mirrored.apply(Rect{{0, 0}, {1, 1}}), (Rect{{1, 6}, {4, 2}}));

    const Transform collapsed{0, 0, 0, 0, 5, 5};
    EXPECT_FALSE((Rect{{0, 0}, {100, 100}}).contains(collapsed.inverse().apply(Vec2{5, 5})));
}
