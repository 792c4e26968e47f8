/*
 * Builds the named scenes on a host and draws their frames for timing. BuildScene sets the board
 * or Lines state first, then prepares the view, adds comets if the scene has them, and draws
 * warm-up frames, so a caller's measurement starts on a settled scene. Scene time comes from the
 * host's clock, which moves only in Redraw.
 */
#include "frame3d_scenes.h"

#include <effects.h>
#include <logo.h>
#include <scene_globals.h>

#include <GL/gl.h>

BenchHost::BenchHost() = default;

// The body runs before any member is destroyed, so the view shuts down while the engine and the
// boards still exist.
BenchHost::~BenchHost() { view.Shutdown(); }

// Without the glFinish a timing would cover little more than queueing the GL commands.
void BenchHost::Redraw()
{
    view.GLPanel1GLDraw();
    glFinish();
    clock += Seconds(0.01);
}

void BenchHost::Prepare()
{
    view.GLPanel1GLPrep();
    view.SetProjection();
}

std::string BenchHost::TextureFile() const { return KUVEK_DATA_DIR "/drops.teX"; }

std::string BenchHost::DataFile(const std::string& name) const { return KUVEK_DATA_DIR "/" + name; }

const std::vector<std::string>& SceneNames()
{
    static const std::vector<std::string> names{"stars", "board5x5", "board11x9", "comets20", "lines81", "logo"};
    return names;
}

namespace {

// A board in the middle of a game: every player's chips in bands, every third cell empty.
void MidGame(TGkuvek& engine, int w, int h, int players)
{
    engine.FieldWidth = w;
    engine.FieldHeight = h;
    engine.CellExists.Fill(0);
    engine.Owner.Fill(0);
    for (int c = 1; c <= w; ++c)
        for (int r = 1; r <= h; ++r) {
            // Owners run from 1 to players: with two, cell (1, 1) gets 1 + 8 % 2 = 1, while (1, 2)
            // sums to 3 and stays empty.
            engine.CellExists(c, r) = 1;
            if ((c + r) % 3 != 0)
                engine.Owner(c, r) = static_cast<std::uint8_t>(1 + (c * 7 + r) % players);
        }
    for (int p = 1; p <= MaxPlayers; ++p)
        engine.Players[p] = {p <= players ? KindComputer : KindNone, false, 1};
    engine.Current = 1;
    engine.State = StateAwaitFrom;
}

} // namespace

void BuildScene(BenchHost& host, const std::string& name, SeriesRandomSource& random)
{
    random.Seed(0);
    host.view.CometsOn = false;
    host.view.GLPanel1GLInit();
    if (name == "board5x5") {
        MidGame(host.engine, 5, 5, 2);
    } else if (name == "board11x9") {
        MidGame(host.engine, 11, 9, 4);
    } else if (name == "lines81") {
        tgLines& lines = *host.lines.Game();
        // Values run from 1 to 7: cell (1, 1) gets 4 % 7 + 1 = 5.
        for (int x = 1; x <= 9; ++x)
            for (int y = 1; y <= 9; ++y)
                lines.Cells(x, y) = static_cast<std::int8_t>((x + 3 * y) % 7 + 1);
        lines.BallCount = 81;
        lines.NextBalls = {{{2, 2, 3}, {5, 5, 4}, {8, 8, 5}}};
        lines.Score = 1234;
        lines.GameState = LinesNoSelection;
        host.view.SceneKind = 1;
    } else if (name == "logo") {
        MidGame(host.engine, 5, 5, 2);
        host.engine.State = StateIdle;
        AttachLogo(host.view);
        host.view.LogoMode = true;
    } else {
        // "stars" lands here, and so does any unknown name.
        MidGame(host.engine, 5, 5, 2);
        host.engine.State = StateIdle;
    }
    host.Prepare();
    if (name == "comets20")
        for (std::int16_t id = 4000; id < 4020; ++id) {
            // Id 4000 starts at (0, -6); 7 and 5 share no factor, so the twenty starting places
            // all differ.
            auto* comet = new tglComet(id, static_cast<GLfloat>(id % 7 - 3) * 3, static_cast<GLfloat>(id % 5 - 2) * 3,
                                       0, 1.0f, host.view.StarsRoot.get());
            comet->SetColor(0.3f + 0.03f * static_cast<GLfloat>(id % 20), 0.6f, 0.9f, 1.0f);
            comet->SetRotation(0, 180, 0);
            // Slow, and long enough for any run: the flame streams all the while.
            comet->StartMove(0, 0, 0.05f, 0, 0, 0, Seconds(86400));
            host.view.StarsRoot->AddOwned(comet);
        }
    // The first frames settle what is made once (lists, the first particles).
    for (int i = 0; i < 50; ++i)
        host.Redraw();
}
