#pragma once
#include <board3d.h>
#include <cells3d.h>
#include <headless_host.h>
#include <high_scores.h>
#include <lines_game_slot.h>
#include <lines_presenter.h>
#include <random.h>
#include <tglines.h>
#include <tgkuvek.h>
#include <view3d.h>

#include <string>
#include <vector>

// The 3D view on a headless context with a clock that moves 10 ms a frame, as the window's
// timer would, for timing frames of fixed scenes.
class BenchHost final : public THeadlessHost {
public:
    BenchHost();
    ~BenchHost() override;

    TGkuvek engine;
    TLinesGameSlot lines{std::make_unique<tgLines>()};
    T3DView view{*this};
    TBoard3D board{view};
    void Redraw() override;
    void Prepare() override;
    std::string TextureFile() const override;
    std::string DataFile(const std::string& name) const override;
    TGkuvek& Engine() override { return engine; }

private:
    // No table is ever entered here.
    class NoHighScores final : public HighScoreStore, public HighScoreHost {
    public:
        THighTable Load(const std::string&) const override { return {}; }
        bool Update(const std::string&, const std::function<bool(THighTable&)>&, THighTable&) override { return true; }
        std::string FileName() const override { return {}; }
        std::string InputBox(const std::string&, const std::string&, const std::string& text) override { return text; }
        void ShowError(const std::string&) override {}
        void ShowLines(const std::vector<std::string>&) override {}
    };
    NoHighScores none_;
    THighScoreBoard highScores_{none_, none_};

public:
    TLines3D linesView{view, highScores_, lines};
};

// The scenes measured, by name: "stars", "board5x5", "board11x9", "comets20", "lines81" (a full Lines board
// with its preview and score), "logo".
const std::vector<std::string>& SceneNames();
// Builds the scene on a fresh host, with the generator seeded the same way every time.
void BuildScene(BenchHost& host, const std::string& name, SeriesRandomSource& random);
