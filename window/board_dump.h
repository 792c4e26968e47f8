#pragma once
#include <tgkuvek.h>

#include <QString>

#include <string>

// The position of the game's history (the one in play once the engine has put it on the field) as text, for
// scripts that check what the window shows against the engine: "state S", "current P" (the player to move),
// "ended W" (-1 while a game runs or none has ended), "size W H", then one line a row with a character a column:
// the owner's number, 0 for a free cell, "." for a hole.
std::string BoardDumpText(const TGkuvek& engine);

// Where the window writes it after every turn, undo, stop and end: the file named by KUVEK_BOARD_DUMP; empty
// when that is not set.
QString BoardDumpFile();
// Written whole (through ReplaceFile), so that a reader never sees half of it.
void WriteBoardDump(const QString& file, const TGkuvek& engine);
