/*
 * Turns short text into engine setups and engine events into text, so that tests can state both as
 * plain strings. A test first fills in the field and the player slots, then starts the game or a
 * search, and reads the recorded events, moves and statuses afterwards. The random source is
 * shared by the whole process, so it is put back around a test.
 */
#include "engine_fixture.h"

#include <algorithm>

// The handlers keep this log's address, so the log must stay in place for as long as the engine
// can raise events.
EventLog::EventLog(TGkuvek& engine)
{
    auto simple = [this](const char* name) { return [this, name](TGkuvek*) { events.push_back(name); }; };
    engine.OnFieldInit = simple("FieldInit");
    engine.OnBoardChanged = simple("BoardChanged");
    engine.OnScore = simple("Score");
    engine.OnStatus = [this](TGkuvek* e) {
        events.push_back("Status");
        statuses.push_back(e->Status);
    };
    engine.OnTurn = simple("Turn");
    engine.OnProgress = simple("Progress");
    engine.OnClear = [this](TGkuvek* sender) { events.push_back(sender ? "Clear(engine)" : "Clear"); };
    engine.OnDeselect = simple("Deselect");
    // The handler owns the record, which dies on return, so the log keeps a copy.
    engine.OnMove = [this](std::unique_ptr<TMoveRecord> move) {
        events.push_back(move->ByHuman ? "Move(human)" : "Move(computer)");
        moves.push_back(*move);
    };
    // Break texts join the same list as Status texts, in order of arrival.
    engine.OnBreak = [this](TGkuvek* e) {
        events.push_back("Break");
        statuses.push_back(e->Status);
    };
    engine.OnSelect = [this](int c, int r, TGkuvek*) {
        events.push_back("Select(" + std::to_string(c) + "," + std::to_string(r) + ")");
    };
    engine.OnWinner = [this](int w, int, TGkuvek*) { events.push_back("Winner(" + std::to_string(w) + ")"); };
}

int EventLog::Count(const std::string& name) const
{
    // Matches whole entries: "Move" does not count "Move(human)".
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

namespace {
void ResetGlobals() { SetRandomSource(nullptr); }
} // namespace

EngineGlobalsReset::EngineGlobalsReset() { ResetGlobals(); }
// Resetting at the end too keeps a source that lived inside one test from staying installed after
// it.
EngineGlobalsReset::~EngineGlobalsReset() { ResetGlobals(); }

const std::vector<std::string>& BigSearchField()
{
    static const std::vector<std::string> rows{"1.2.1.2.1.2", "...........", "2.1.2.1.2.1", "...........",
                                               "1.2.1.2.1.2", "...........", "2.1.2.1.2.1"};
    return rows;
}

const std::vector<std::string>& JumpOnlyField()
{
    static const std::vector<std::string> rows{"1#1#1#.#.#.", "###########", "1#1#1#.#.#.", "###########",
                                               ".#.#.#.#.#.", "###########", "2#2#2#.#.#.", "###########",
                                               "2#2#2#.#.#."};
    return rows;
}

// Needs at least one row, and the first row sets the width for all.
void SetCustomField(TGkuvek& engine, const std::vector<std::string>& rows)
{
    engine.DefaultField = false;
    engine.FieldHeight = static_cast<int>(rows.size());
    engine.FieldWidth = static_cast<int>(rows.front().size());
    // Both grids are refilled first, so a second call on the same engine keeps no chips or holes
    // of the earlier field.
    engine.StartOwners.Fill(0);
    engine.CellExists.Fill(1);
    for (int r = 1; r <= engine.FieldHeight; ++r)
        for (int c = 1; c <= engine.FieldWidth; ++c) {
            // Field cells count from 1, string positions from 0: in "....2." as first row the chip
            // lands on (5, 1).
            const char ch = rows[r - 1][c - 1];
            if (ch == '#')
                engine.CellExists(c, r) = 0;
            else if (ch >= '1' && ch <= '4')
                engine.StartOwners(c, r) = static_cast<std::uint8_t>(ch - '0');
        }
}

void SetPlayers(TGkuvek& engine, const std::string& kinds)
{
    // One token per slot, comma separated: h, n, or c<level>[l] (l: lightened).
    int slot = 1;
    std::size_t i = 0;
    // Runs through all slots even when the text has ended, overwriting earlier players: "c6,c"
    // gives levels 6 and 1, then two empty slots.
    while (slot <= MaxPlayers) {
        TPlayerRec rec{KindNone, false, 1};
        if (i < kinds.size()) {
            const char k = kinds[i++];
            if (k == 'h')
                rec.Kind = KindHuman;
            else if (k == 'c') {
                rec.Kind = KindComputer;
                if (i < kinds.size() && kinds[i] >= '1' && kinds[i] <= '9')
                    rec.Level = static_cast<std::uint8_t>(kinds[i++] - '0');
                if (i < kinds.size() && kinds[i] == 'l') {
                    rec.Lightened = true;
                    ++i;
                }
            }
            if (i < kinds.size() && kinds[i] == ',')
                ++i;
        }
        engine.Players[slot++] = rec;
    }
}

void ClickMove(TGkuvek& engine, int fromCol, int fromRow, int toCol, int toRow)
{
    engine.Click(fromCol, fromRow);
    // With a host that runs no steps, this click returns only after any computer replies have been
    // played.
    engine.Click(toCol, toRow);
}
