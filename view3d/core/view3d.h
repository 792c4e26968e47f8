#pragma once
#include "board_material.h"
#include "host3d.h"
#include "frame_pacer.h"
#include "symbols.h"
#include "view_reset.h"

#include <tglenhcol.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class T3DView;
struct THoverResult;

// The vertical field of view of the 3D panel's perspective, in degrees.
inline constexpr double ViewFieldOfView = 30;
struct TResultWords;

// What one kind of scene (the board game, the Lines games) adds to the fixed part that the
// view builds and draws.
class T3DSceneKind {
public:
    virtual ~T3DSceneKind() = default;
    // Nothing to show but the empty root (no game running).
    virtual bool Idle() = 0;
    // After the board, the pointer and the cubes: the chips or balls and any extras.
    virtual void BuildScene() = 0;
    // A left press the view lets through (clicks allowed, timer on, no fly-in running).
    virtual void Click(int x, int y) = 0;
    // A click on a cell of the board, wherever it came from (the mouse, the keyboard).
    virtual void ClickCell(int, int) {}
    // Hover at (x, y); false when the scene has no arrow, which ends the mouse handler.
    virtual bool Hover(int x, int y) = 0;
    // Escape: the chip or ball taken is put down.
    virtual void Drop() {}
    // The preview of the next balls, if the scene has one.
    virtual tglobj* PreviewRoot() { return nullptr; }
    // The keyboard moved the pulsing cell.
    virtual void Hovered(const THoverResult&) {}
    // The scene root is about to be released: drop every pointer into it.
    virtual void SceneReleasing() {}
};

// The window side of the OpenGL panel: the scene tree under its two roots, the handlers of the
// panel's four events, the queue of displays the frame loop plays, the drag rotation and the 3D options.
// Everything reaches the application through the host, so the view runs on any context.
class T3DView {
public:
    explicit T3DView(T3DHost& host);
    ~T3DView();
    T3DView(const T3DView&) = delete;
    T3DView& operator=(const T3DView&) = delete;

    T3DHost& Host;
    // SceneKind 0 is the board game, 1 the Lines games; the presenters register themselves.
    std::array<T3DSceneKind*, 2> Kinds{};
    // Builds the logo under BoardRoot when LogoMode is set; nothing when unset.
    std::function<void()> BuildLogo;

    std::unique_ptr<tglobj> SceneRoot;
    std::unique_ptr<tglobj> StarsRoot;
    // The board material, a child of SceneRoot; none whenever that root is released.
    tglenhcol* BoardRoot = nullptr;
    // The board's look for each scene kind, drawn at its first rebuild with textures on and kept by the rebuilds
    // that follow (an undo, a redo, a new context); a new game forgets it (ForgetBoardLook), and the next rebuild
    // draws another.
    std::array<std::optional<TBoardLook>, 2> BoardLooks;
    void ForgetBoardLook(std::uint8_t kind) { BoardLooks.at(kind).reset(); }
    // Counts the releases of SceneRoot: a handler that waited compares it to tell whether the
    // objects it holds are still there.
    std::uint32_t SceneGeneration = 0;
    std::uint8_t SceneKind = 0;
    bool ClicksAllowed = true;
    bool SceneBusy = false;
    bool TimerRedraw = true;
    bool RotationOn = false;
    float ViewAngleX = 0, ViewAngleY = 0, ViewAngleZ = 0;
    std::int32_t DrawDepth = 0;
    double WaitUntil = 0;
    bool CometsOn = true;
    bool TexturesOn = true;
    float ScrollDepth = 0;
    bool LogoMode = false;
    // "Grid pointer": clicks and hover take the cell of an equal rectangle of the panel instead of
    // the cell under the mouse.
    bool GridPointer = false;
    TViewReset Reset;
    TFramePacer Pacer;
    // "Symbols": digits on the chips and balls.
    TSymbols Symbols;
    // "Coordinates": the cell names along the board's edges (board_labels3d.h), made with the scene.
    bool Coordinates = false;
    // Drawn outside both roots, without depth test.
    std::unique_ptr<tglobj> ScoreText;
    // What a finished game says (winner_words.h), until the scene goes; in the words' own colour.
    std::unique_ptr<tglobj> Words;
    tglcolor WordsColour{1, 1, 1, 1};
    // The words in the player's language; English when unset.
    std::function<std::string(const TResultWords&)> WordsText;
    std::int32_t LastMouseX = 0, LastMouseY = 0;
    std::int32_t PickColumn = 0, PickRow = 0;
    // True while the scene root is being freed.
    bool ReleasingScene = false;

    // Panel events.
    void GLPanel1GLInit();
    void SetProjection();
    void GLPanel1GLPrep();
    void GLPanel1GLDraw();

    // One frame through the panel; none while an error box is open.
    void Redraw();
    // Rebuild the scene now.
    void Prepare();
    // A tick of the window timer: a frame of what is being displayed, or the idle frame.
    void TimerTick();
    // One frame of the frame loop (when the panel can show one), then whatever became due.
    void FrameTick();

    // Who queued a display: the board game's displays end with its game, the Lines games' do not.
    enum TDisplayOwner : std::uint8_t { BoardDisplay = 0, LinesDisplay = 1 };
    // Runs `action` after every display queued before it; with `waitClock` also only once the clock has
    // passed WaitUntil (the scene is quiet). At once when nothing is queued (and the clock has passed).
    void WhenQuiet(std::function<void()> action, TDisplayOwner owner, bool waitClock = true);
    // WaitUntil := now + seconds; frames are drawn and counted until the clock passes it (or the owner's
    // displays end), then done(frames) runs.
    void PlayFor(double seconds, std::function<void(int)> done, TDisplayOwner owner);
    // The owner's queued displays go, and its play ends now (its completion runs).
    void EndDisplays(TDisplayOwner owner);
    // Nothing queued, nothing playing, the clock past WaitUntil.
    bool Quiet();
    bool Playing() const { return play_.On; }
    std::size_t Queued() const { return queue_.size(); }
    // Run whenever the view becomes quiet.
    std::function<void()> OnQuiet;
    // The panel shows what is drawn (its tab is visible) and no error box is open. Otherwise a
    // display played at once lets a frame's time pass instead of drawing.
    bool CanShowFrames();
    double Now() { return Host.Now(); }

    // Options.
    void CheckBox8Click(bool checked);
    void CheckBox10Click(bool checked) { CometsOn = checked; }
    void CheckBox11Click(bool checked) { TexturesOn = checked; }
    void CheckBox14Click(bool) {}
    void Button15Click() { ScrollDepth += 1; }
    void Button16Click() { ScrollDepth -= 1; }

    // Mouse over the panel, in panel pixels from the top-left corner.
    void GLPanel1MouseDown(bool left, int x, int y);
    void GLPanel1MouseMove(bool right, int x, int y);

    // The scene root, the board pointer and the score text go (with the context current).
    void ReleaseScene();
    // At shutdown: both roots go while the panel and the Lines game still exist.
    void Shutdown();

    // The size of the board the current scene kind shows.
    int BoardWidth();
    int BoardHeight();

private:
    struct TQueued {
        std::function<void()> Action;
        TDisplayOwner Owner;
        bool WaitClock;
    };
    struct TPlay {
        bool On = false;
        int Frames = 0;
        TDisplayOwner Owner = BoardDisplay;
        std::function<void(int)> Done;
    };
    void RunDue();
    void EndPlay();
    void FrameFailed();
    // Without a host that drives frames: the displays play to their end here.
    void Settle();

    std::deque<TQueued> queue_;
    TPlay play_;
    bool settling_ = false;
    bool wasQuiet_ = true;

    void BuildStars();
    void BuildBoardMaterial();
    void BuildPointer();
    void BuildCubes();
    void SpawnComet();
};
