// Writes one of the logo's letter nets "k.sfc", "u.sfc", "v.sfc" and "e.sfc", the one its output
// file is named after: 10 rows of 3 points each, three little-endian singles a point.
//
// Each letter is one stroke path of 10 points in the viewer's terms (x right, y up, z toward
// the viewer; about 2 wide and 3 tall). A row puts 3 points across the path, from its right side
// to its left, the middle one bulged toward the viewer. The logo turns the surface 180 degrees
// about y, so the file holds (-x, y, -z): that way the lit front faces the viewer. A doubled
// point is a sharp corner, which the quadratic surface passes through. Every path starts at
// the top and first runs down or left, so a morph between two letters never turns one inside out.
#include "asset_writer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 10;
constexpr float Width = 0.42f;
constexpr float Bulge = 0.2f;

struct Point {
    float x, y;
};

struct Letter {
    const char* file;
    std::array<Point, Rows> path;
};

// The middle bar of the E reaches x = 0.5: its single-point tip lies a third further out.
constexpr float BarTip = -0.8f + 4.0f / 3.0f * 1.3f;

constexpr Letter Letters[] = {
    {"k.sfc",
     {{{-0.8f, 1.3f}, {-0.8f, -1.3f}, {-0.8f, -1.3f}, {-0.8f, -0.15f}, {-0.8f, -0.15f}, {0.8f, 1.3f}, {0.8f, 1.3f},
       {-0.25f, 0.35f}, {-0.25f, 0.35f}, {0.8f, -1.3f}}}},
    {"u.sfc",
     {{{-0.8f, 1.3f}, {-0.8f, 0.2f}, {-0.8f, -0.8f}, {-0.8f, -1.35f}, {-0.3f, -1.42f}, {0.3f, -1.42f}, {0.8f, -1.35f},
       {0.8f, -0.8f}, {0.8f, 0.2f}, {0.8f, 1.3f}}}},
    {"v.sfc",
     {{{-0.9f, 1.3f}, {-0.675f, 0.65f}, {-0.45f, 0.0f}, {-0.225f, -0.65f}, {0.0f, -1.3f}, {0.0f, -1.3f},
       {0.225f, -0.65f}, {0.45f, 0.0f}, {0.675f, 0.65f}, {0.9f, 1.3f}}}},
    {"e.sfc",
     {{{0.8f, 1.3f}, {-0.8f, 1.3f}, {-0.8f, 1.3f}, {-0.8f, 0.0f}, {-0.8f, 0.0f}, {BarTip, 0.0f}, {-0.8f, 0.0f},
       {-0.8f, 0.0f}, {-0.8f, -1.3f}, {0.8f, -1.3f}}}},
};

Point Direction(Point from, Point to)
{
    const float dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    return {dx / length, dy / length};
}

Point Left(Point d)
{
    return {-d.y, d.x};
}

bool Same(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

// Half the stroke across the path at row i: the mitre of the turn, or, where the path turns
// back on itself, the side of the way in (the way back runs hidden inside that stroke).
Point Across(const std::array<Point, Rows>& path, int i)
{
    int before = i, after = i;
    while (before > 0 && Same(path[before], path[i]))
        --before;
    while (after < Rows - 1 && Same(path[after], path[i]))
        ++after;
    const bool hasIn = !Same(path[before], path[i]), hasOut = !Same(path[after], path[i]);
    Point side{};
    if (hasIn && hasOut) {
        const Point in = Left(Direction(path[before], path[i])), out = Left(Direction(path[i], path[after]));
        const Point sum{in.x + out.x, in.y + out.y};
        const float length = std::hypot(sum.x, sum.y);
        const float cosHalf = length / 2;
        if (cosHalf < 0.3f) {
            side = in;
        } else {
            side = {sum.x / length / cosHalf, sum.y / length / cosHalf};
        }
    } else if (hasIn) {
        side = Left(Direction(path[before], path[i]));
    } else {
        side = Left(Direction(path[i], path[after]));
    }
    return {side.x * Width / 2, side.y * Width / 2};
}

std::vector<unsigned char> Net(const Letter& letter)
{
    std::vector<unsigned char> bytes;
    const auto put = [&](float x, float y, float z) {
        for (float value : {-x, y, -z})
            AppendSingle(bytes, value);
    };
    for (int i = 0; i < Rows; ++i) {
        const Point p = letter.path[i], side = Across(letter.path, i);
        put(p.x - side.x, p.y - side.y, 0);
        put(p.x, p.y, Bulge);
        put(p.x + side.x, p.y + side.y, 0);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER/LETTER.sfc\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    for (const Letter& letter : Letters)
        if (std::filesystem::path(path).filename() == letter.file)
            return WriteAsset(path, Net(letter)) ? 0 : 1;
    std::fprintf(stderr, "no letter net is named like %s\n", argv[1]);
    return 2;
}
