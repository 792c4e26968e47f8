#pragma once
#include <cstdint>
#include <initializer_list>

// The pixel-format vocabulary of the panel's published properties and the descriptor values
// they translate into.

enum TPFDPixelType : std::uint8_t { GLp_TYPE_RGBA, GLp_TYPE_COLORINDEX };
enum TPFDLayerType : std::uint8_t { GLL_MAIN_PLANE, GLL_OVERLAY_PLANE, GLL_UNDERLAY_PLANE };
enum TPFDFlag : std::uint8_t {
    GLf_DOUBLEBUFFER,
    GLf_STEREO,
    GLf_DRAW_TO_WINDOW,
    GLf_DRAW_TO_BITMAP,
    GLf_SUPPORT_GDI,
    GLf_SUPPORT_OPENGL,
    GLf_GENERIC_FORMAT,
    GLf_NEED_PALETTE,
    GLf_NEED_SYSTEM_PALETTE,
    GLf_SWAP_EXCHANGE,
    GLf_SWAP_COPY,
};

// A set of enumeration members; bit n stands for the n-th member.
template <class E, class Bits>
class TSetOf {
public:
    constexpr TSetOf() = default;
    constexpr TSetOf(std::initializer_list<E> members)
    {
        for (E m : members)
            bits_ = static_cast<Bits>(bits_ | Bit(m));
    }
    static constexpr TSetOf FromBits(Bits bits)
    {
        TSetOf s;
        s.bits_ = bits;
        return s;
    }

    constexpr bool Contains(E m) const { return bits_ & Bit(m); }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr Bits ToBits() const { return bits_; }
    constexpr TSetOf operator+(E m) const { return FromBits(static_cast<Bits>(bits_ | Bit(m))); }
    constexpr TSetOf operator-(E m) const { return FromBits(static_cast<Bits>(bits_ & ~Bit(m))); }
    constexpr bool operator==(const TSetOf&) const = default;

private:
    static constexpr Bits Bit(E m) { return static_cast<Bits>(Bits{1} << static_cast<unsigned>(m)); }
    Bits bits_ = 0;
};

using TPFDFlags = TSetOf<TPFDFlag, std::uint16_t>;
using TPFDPixelTypes = TSetOf<TPFDPixelType, std::uint8_t>;
using TPFDLayerTypes = TSetOf<TPFDLayerType, std::uint8_t>;

inline constexpr int PFDFlagCount = 11;
// The descriptor flag of each TPFDFlag member, in member order.
inline constexpr std::uint16_t PFDFlagValues[PFDFlagCount] = {
    0x001,  // PFD_DOUBLEBUFFER
    0x002,  // PFD_STEREO
    0x004,  // PFD_DRAW_TO_WINDOW
    0x008,  // PFD_DRAW_TO_BITMAP
    0x010,  // PFD_SUPPORT_GDI
    0x020,  // PFD_SUPPORT_OPENGL
    0x040,  // PFD_GENERIC_FORMAT
    0x080,  // PFD_NEED_PALETTE
    0x100,  // PFD_NEED_SYSTEM_PALETTE
    0x200,  // PFD_SWAP_EXCHANGE
    0x400,  // PFD_SWAP_COPY
};

inline constexpr std::uint16_t PFD_TYPE_RGBA = 0;
inline constexpr std::uint16_t PFD_TYPE_COLORINDEX = 1;
inline constexpr std::int32_t PFD_MAIN_PLANE = 0;
inline constexpr std::int32_t PFD_OVERLAY_PLANE = 1;
inline constexpr std::int32_t PFD_UNDERLAY_PLANE = -1;

constexpr std::uint16_t FlagsToPFD(TPFDFlags flags)
{
    std::uint16_t pfd = 0;
    for (int n = 0; n < PFDFlagCount; ++n)
        if (flags.Contains(static_cast<TPFDFlag>(n)))
            pfd = static_cast<std::uint16_t>(pfd | PFDFlagValues[n]);
    return pfd;
}

// The descriptor value of the last member present, tested in member order; an empty set keeps
// the previous value.
template <class E, class Bits, class V, int N>
constexpr V LastMemberValue(TSetOf<E, Bits> set, const V (&values)[N], V previous)
{
    V value = previous;
    for (int n = 0; n < N; ++n)
        if (set.Contains(static_cast<E>(n)))
            value = values[n];
    return value;
}

inline constexpr std::uint16_t PFDPixelTypeValues[] = {PFD_TYPE_RGBA, PFD_TYPE_COLORINDEX};
inline constexpr std::int32_t PFDLayerTypeValues[] = {PFD_MAIN_PLANE, PFD_OVERLAY_PLANE, PFD_UNDERLAY_PLANE};

// Colour index is the later member, so it wins when both are present.
constexpr std::uint16_t PixelTypeToPFD(TPFDPixelTypes types, std::uint16_t previous)
{
    return LastMemberValue(types, PFDPixelTypeValues, previous);
}

constexpr std::int32_t LayerTypeToPFD(TPFDLayerTypes types, std::int32_t previous)
{
    return LastMemberValue(types, PFDLayerTypeValues, previous);
}
