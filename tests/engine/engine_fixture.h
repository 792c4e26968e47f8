#pragma once
#include "random.h"
#include "scripted_random.h"
#include "tgkuvek.h"

#include <functional>
#include <string>
#include <vector>

// The application side the engine talks to: records error boxes. It runs no steps of its own, so
// every entry point plays its steps to the end before it returns.
class RecordingHost : public TTurnHost {
public:
    void ShowError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

// Binds all twelve events and writes them down as short words.
struct EventLog {
    explicit EventLog(TGkuvek& engine);
    std::vector<std::string> events;
    std::vector<TMoveRecord> moves;
    std::vector<std::string> statuses;
    int Count(const std::string& name) const;
    void Clear() { events.clear(); }
};

// Restores the game's generator so that every test starts from a fresh process state.
struct EngineGlobalsReset {
    EngineGlobalsReset();
    ~EngineGlobalsReset();
};

// A crowded two-player middle game on 11 x 7 whose level-5 search is large enough to let the window in.
const std::vector<std::string>& BigSearchField();

// Cells two apart with holes between, six chips of two players among them: chips only jump, never clone or take,
// and the many positions of their random walk seldom come round the third time, so a game of level 1 goes on to
// the stall rule (with SeededGames, always).
const std::vector<std::string>& JumpOnlyField();

// The game's generator draws a fixed series while this lives: a random walk on JumpOnlyField then goes the same
// way every run.
struct SeededGames {
    explicit SeededGames(std::uint64_t seed) : series(seed) { SetRandomSource(&series); }
    ~SeededGames() { SetRandomSource(nullptr); }
    SeededGames(const SeededGames&) = delete;
    SeededGames& operator=(const SeededGames&) = delete;
    SeriesRandomSource series;
};

// Parses a picture of the field, one string per row: '.' empty, '#' hole, '1'..'4' chips.
// Sets a custom field of that size on the engine.
void SetCustomField(TGkuvek& engine, const std::vector<std::string>& rows);
// A human's move by its two clicks.
void ClickMove(TGkuvek& engine, int fromCol, int fromRow, int toCol, int toRow);
// Comma-separated slots 1..4: "h" human, "n" none, "c3" computer of level 3, "c3l" lightened; missing slots are none.
void SetPlayers(TGkuvek& engine, const std::string& kinds);
