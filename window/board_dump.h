#pragma once
#include "presenter3d.h"

#include <tgkuvek.h>

#include <QString>

#include <string>
#include <vector>

// The position of the game's history (the one in play once the engine has put it on the field) as text, for
// scripts that check what the window shows against the engine: "state S", "current P" (the player to move),
// "ended W" (-1 while a game runs or none has ended), "size W H", then one line a row with a character a column:
// the owner's number, 0 for a free cell, "." for a hole. While the 3D board is shown and still, a line
// "cell3d COLUMN ROW X Y" follows for each of its cells: where the cell's chip shows on the screen.
std::string BoardDumpText(const TGkuvek& engine, const std::vector<TScreenCell>& cells3d = {});
// The same lines for an engine that keeps no history (a network joiner's copy): the field and the player to move
// as they stand, with `ended` for the "ended" line.
std::string FieldDumpText(const TGkuvek& engine, int ended);

// Where the window writes it after every turn, undo, stop and end, and at each tick of its timer that changed it:
// the file named by KUVEK_BOARD_DUMP; empty when that is not set.
QString BoardDumpFile();
// Written whole (through ReplaceFile), so that a reader never sees half of it; not written when the file holds it
// already.
// `extra` lines follow the position (the network game's, net_play.cpp).
void WriteBoardDump(const QString& file, const TGkuvek& engine, const std::vector<TScreenCell>& cells3d = {},
                    const std::string& extra = {});
void WriteDumpText(const QString& file, const std::string& text);
