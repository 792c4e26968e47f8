#pragma once
#include "random.h"
#include "tgkuvek.h"

#include <functional>
#include <string>
#include <vector>

// A draw source that returns what the test says: always the lowest, always the highest, or a script.
class ScriptedRandom : public RandomSource {
public:
    enum class Mode { Lowest, Highest, Script };
    explicit ScriptedRandom(Mode mode = Mode::Lowest, std::vector<std::uint32_t> script = {})
        : mode_(mode), script_(std::move(script))
    {
        SetRandomSource(this);
    }
    ~ScriptedRandom() override { SetRandomSource(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    std::uint32_t Next(std::uint32_t n) override;
    void Seed(std::uint64_t) override { ++seeds; }

    std::vector<std::uint32_t> ranges; // the n of every draw, in order
    int seeds = 0;

private:
    Mode mode_;
    std::vector<std::uint32_t> script_;
    std::size_t next_ = 0;
};

// The application side the engine talks to: counts pumps, can terminate, records error boxes.
class RecordingHost : public AppPump {
public:
    void ProcessMessages() override
    {
        ++pumps;
        if (onPump)
            onPump();
    }
    bool Terminated() const override { return terminated; }
    void ShowError(const std::string& text) override { errors.push_back(text); }

    int pumps = 0;
    bool terminated = false;
    std::vector<std::string> errors;
    std::function<void()> onPump;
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

// Resets the engine's globals so that every test starts from a fresh process state.
struct EngineGlobalsReset {
    EngineGlobalsReset();
    ~EngineGlobalsReset();
};

// A crowded two-player middle game on 11 x 7 whose level-5 search is large enough to let the window in.
const std::vector<std::string>& BigSearchField();

// Parses a picture of the field, one string per row: '.' empty, '#' hole, '1'..'4' chips.
// Sets a custom field of that size on the engine.
void SetCustomField(TGkuvek& engine, const std::vector<std::string>& rows);
// A human's move by its two clicks.
void ClickMove(TGkuvek& engine, int fromCol, int fromRow, int toCol, int toRow);
// Comma-separated slots 1..4: "h" human, "n" none, "c3" computer of level 3, "c3l" lightened; missing slots are none.
void SetPlayers(TGkuvek& engine, const std::string& kinds);
