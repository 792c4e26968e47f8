#pragma once
#include <istream>
#include <string_view>
#include <vector>

// The control net of a NURBS patch: rows of points, three singles (x, y, z) each, row after row.
// The file holds no counts; the reader is told them. GL-free, so the fuzzer links no GL.

// Order 3 needs at least 3 rows and 3 points a row; more than this is no net of ours.
constexpr int MaxNetCount = 255;

// Throws SceneError unless rows and perRow are both in 3..MaxNetCount.
void CheckNetCounts(int rows, int perRow);

// Reads rows * perRow points from the stream's position; a short or failed read is a
// SceneIoError naming file.
std::vector<float> ReadNet(std::istream& in, int rows, int perRow, std::string_view file);
