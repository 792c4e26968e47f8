/*
 * Table tests for the conversions from enum sets to pixel format descriptor values: flags become a
 * bit mask, pixel type and layer type a number. The latter two also take the previous value, which
 * comes back when the set is empty.
 */
#include "pfd.h"

#include <gtest/gtest.h>

TEST(PixelFormatDescriptor, EachFlagSetsItsDescriptorBit)
{
    // Entry n belongs to the flag with enum value n, so this array follows the order of TPFDFlag:
    // value 5 must give 0x20.
    constexpr std::uint16_t expected[PFDFlagCount] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400};
    for (int n = 0; n < PFDFlagCount; ++n)
        EXPECT_EQ(FlagsToPFD(TPFDFlags{static_cast<TPFDFlag>(n)}), expected[n]) << n;
    EXPECT_EQ(FlagsToPFD({}), 0);
    EXPECT_EQ(FlagsToPFD({GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL}), 0x25);
}

TEST(PixelFormatDescriptor, PixelTypePrefersColourIndexAndKeepsThePreviousForEmpty)
{
    struct Case {
        TPFDPixelTypes types;
        std::uint16_t previous, expected;
    };
    // The empty set is tried with both 1 and 0 as the previous value, so a fixed result would fail
    // one of them.
    const Case cases[] = {
        {{GLp_TYPE_RGBA}, 1, 0},
        {{GLp_TYPE_COLORINDEX}, 0, 1},
        {{GLp_TYPE_RGBA, GLp_TYPE_COLORINDEX}, 0, 1},
        {{}, 1, 1},
        {{}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelTypeToPFD(c.types, c.previous), c.expected) << int(c.types.ToBits()) << " from " << c.previous;
}

TEST(PixelFormatDescriptor, LayerTypeTakesTheLastMemberPresent)
{
    struct Case {
        TPFDLayerTypes types;
        std::int32_t previous, expected;
    };
    const Case cases[] = {
        {{GLL_MAIN_PLANE}, 1, 0},
        {{GLL_OVERLAY_PLANE}, 0, 1},
        {{GLL_UNDERLAY_PLANE}, 0, -1},
        {{GLL_MAIN_PLANE, GLL_OVERLAY_PLANE}, 0, 1},
        {{GLL_MAIN_PLANE, GLL_UNDERLAY_PLANE}, 0, -1},
        {{GLL_OVERLAY_PLANE, GLL_UNDERLAY_PLANE}, 0, -1},
        {{}, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerTypeToPFD(c.types, c.previous), c.expected) << int(c.types.ToBits()) << " from " << c.previous;
}
