#pragma once
#include "scene_ids.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class tglobj;

// The word "KUVEK", letter by letter; the last is the first again, so the loop shows no jump.
inline constexpr std::array<const char*, 5> LogoLetterFiles{"k.sfc", "u.sfc", "v.sfc", "e.sfc", "k.sfc"};
inline constexpr int LetterRows = 10;
inline constexpr int LetterPointsPerRow = 3;

// The path of a data file with this fixed name; empty when there is none.
using DataFileFinder = std::function<std::string(const std::string& name)>;

// The morphing letters on the board material: a colour cycler, the morph and a wanderer, all with id 116.
// All or nothing: when a letter cannot be read, the three go again, the board is marked Dying so that it
// leaves the scene at the next frame, and the result is false. Nothing is reported.
bool BuildLogo(tglobj& board, const DataFileFinder& find);

class T3DView;

// Lets the view's rebuild make the logo from the host's data files. A logo that cannot be made leaves LogoMode
// off, so that the next rebuild is an ordinary one; the view then shows the stars only.
void AttachLogo(T3DView& view);
// "LOGO!": the game is stopped first (stop), then the scene is rebuilt as the logo.
void Button13Click(T3DView& view, const std::function<void()>& stop);
