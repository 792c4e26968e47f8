#include "search_suite.h"

#include "random.h"

namespace {

struct Stage {
    const char* name;
    double fill; // share of the cells covered
};
constexpr Stage Stages[] = {{"opening", 0.15}, {"middle", 0.5}, {"crowded", 0.85}};
constexpr int Sizes[][2] = {{5, 5}, {7, 7}, {9, 9}, {11, 9}};
constexpr int PlayerSets[] = {2, 4};

// Plays level-2 computers from the corner start until the field is covered as far as the stage asks.
bool PlayUntil(TGkuvek& e, double fill, SuitePosition& out)
{
    const int target = static_cast<int>(fill * e.FieldWidth * e.FieldHeight);
    bool reached = false;
    e.OnBoardChanged = [&](TGkuvek* engine) {
        if (!reached && engine->TotalChips(engine->Counts) >= target) {
            reached = true;
            engine->AbortRequested = true;
            out.owner = engine->Owner;
            out.counts = engine->Counts;
            out.toMove = engine->FollowingPlayer(engine->Current);
        }
    };
    e.StartGame();
    e.OnBoardChanged = nullptr;
    e.AbortRequested = false;
    return reached && e.HasMove(out.owner, out.toMove);
}

} // namespace

std::vector<SuitePosition> SearchSuite()
{
    SeriesRandomSource series(2009);
    SetRandomSource(&series);
    std::vector<SuitePosition> suite;
    for (const auto& size : Sizes)
        for (const int players : PlayerSets)
            for (const Stage& stage : Stages) {
                TGkuvek e;
                e.FieldWidth = size[0];
                e.FieldHeight = size[1];
                e.DefaultField = true;
                for (int p = 1; p <= MaxPlayers; ++p)
                    e.Players[p] = TPlayerRec{p <= players ? KindComputer : KindNone, false, 2};
                SuitePosition position;
                position.width = size[0];
                position.height = size[1];
                position.players = players;
                position.name = std::to_string(size[0]) + "x" + std::to_string(size[1]) + " " +
                                std::to_string(players) + "p " + stage.name;
                // A game can end before the stage is reached; the next game of the series is tried.
                for (int attempt = 0; attempt < 20; ++attempt)
                    if (PlayUntil(e, stage.fill, position)) {
                        suite.push_back(position);
                        break;
                    }
            }
    SetRandomSource(nullptr);
    return suite;
}

void LoadSuitePosition(TGkuvek& e, const SuitePosition& position, int level)
{
    e.FieldWidth = position.width;
    e.FieldHeight = position.height;
    e.DefaultField = true;
    e.CellExists.Fill(1);
    e.CellCount = static_cast<std::uint8_t>(position.width * position.height);
    e.PlayerCount = MaxPlayers;
    for (int p = 1; p <= MaxPlayers; ++p)
        e.Players[p] = TPlayerRec{p <= position.players ? KindComputer : KindNone, false, static_cast<std::uint8_t>(level)};
    e.Owner = position.owner;
    e.Counts = position.counts;
    e.Current = position.toMove;
    e.CurLevel = level;
    e.CurLightened = false;
    e.Stopped = false;
}
