#include "view3d.h"

#include "cells3d.h"
#include "scene_ids.h"
#include "on_exit.h"
#include "star_field.h"
#include "board_material.h"
#include "symbols.h"
#include "winner_words.h"

#include <animators.h>
#include <effects.h>
#include <nurbs_curve.h>
#include <random.h>

#include <display_lists.h>
#include <pending_error.h>
#include <texturing.h>
#include <tgkuvek.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

T3DView::T3DView(T3DHost& host) : Host(host) {}

T3DView::~T3DView() { Shutdown(); }

int T3DView::BoardWidth() { return SceneKind == 0 ? Host.Engine().FieldWidth : 9; }
int T3DView::BoardHeight() { return SceneKind == 0 ? Host.Engine().FieldHeight : 9; }

void T3DView::GLPanel1GLInit()
{
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    SetupTexturing();
    SetupNurbs();
    glClearColor(0, 0, 0, 0);
    glClear(GL_ACCUM_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (Host.Transparency())
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    constexpr GLfloat ambient[] = {0.3f, 0.3f, 0.3f, 1.0f};
    constexpr GLfloat diffuse[] = {0.4f, 0.4f, 0.4f, 1.0f};
    constexpr GLfloat specular[] = {0.7f, 0.7f, 0.7f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    ResetSpecular = true;
    glLineWidth(3);
}

void T3DView::SetProjection()
{
    if (!Host.MakeCurrent())
        return;
    const int w = std::max(1, Host.ClientWidth()), h = std::max(1, Host.ClientHeight());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(ViewFieldOfView, static_cast<double>(w) / h, 1, 100);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_MODELVIEW);
    Host.Invalidate();
}

void T3DView::ReleaseScene()
{
    for (T3DSceneKind* kind : Kinds)
        if (kind)
            kind->SceneReleasing();
    BoardRoot = nullptr;
    // The score text draws with a font that belongs to the root.
    ScoreText.reset();
    Words.reset();
    if (!SceneRoot)
        return;
    ++SceneGeneration;
    ReleasingScene = true;
    const TOnExit done([this] { ReleasingScene = false; });
    SceneRoot.reset();
}

void T3DView::Shutdown()
{
    // Display lists and textures go with the context current; without one none was made.
    if (!Host.MakeCurrent())
        return;
    ReleaseScene();
    StarsRoot.reset();
    ReleaseSymbols(*this);
}

void T3DView::BuildStars()
{
    if (!Host.StarsOn()) {
        StarsRoot.reset();
        return;
    }
    if (StarsRoot)
        return;
    StarsRoot = MakeStarsRoot();
}

void T3DView::BuildBoardMaterial()
{
    tglenhcol* board = nullptr;
    if (TexturesOn) {
        std::optional<TBoardLook>& look = BoardLooks[SceneKind];
        if (look) {
            board = MakeBoard(*look).release();
        } else {
            board = MakeBoardTexture(Random(8), Host.TextureFile()).release();
            board->AmbientColor[3] = 0.7f;
            board->DiffuseColor[3] = 0.6f;
            board->SpecularColor[3] = 0.6f;
            GLint mode = GL_OBJECT_LINEAR;
            if (Random(10) == 3)
                mode = GL_EYE_LINEAR;
            if (Random(10) == 3)
                mode = GL_SPHERE_MAP;
            look = LookOf(*board, mode);
        }
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, look->TexGenMode);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, look->TexGenMode);
    } else {
        board = new tglenhcol(BoardId, 0, 0, 0);
        board->SetMaterialColor(cmAmbient, 0.6f, 0.6f, 0.6f, 0.7f);
        board->SetMaterialColor(cmDiffuse, 0.7f, 0.7f, 0.8f, 0.6f);
        board->SetMaterialColor(cmSpecular, 0.3f, 0.3f, 0.3f, 0.6f);
        board->MaterialShininess = 100;
    }
    board->Material = board;
    // However the board goes (a logo that fails marks it dying, and the next frame frees it),
    // the pointer to it goes with it.
    board->AddOwned(new tglOnDestroy(BoardWatcherId, [this, board](tglHandler&) {
        if (BoardRoot == board)
            BoardRoot = nullptr;
    }));
    SceneRoot->AddOwned(board);
    BoardRoot = board;
}

void T3DView::BuildPointer()
{
    auto* bobber = new tglshaker(BobberId, 0, 0, 0);
    bobber->StartMove(0, 0, 0.5f, 0, 0, 0, Seconds(1));
    SceneRoot->AddOwned(bobber);
    auto* arrow = new tglARROW(ArrowId, 0, 0, 2, 0.5f, 0.15f);
    arrow->SetRotation(0, 180, 0);
    arrow->SetColor(0.5f, 0.5f, 0.5f, 0.6f);
    SceneRoot->Find(BobberId)->AddLinked(arrow);
    SceneRoot->AddOwned(arrow);
    for (const std::int16_t id : {HoverBlinkerId, PointerBlinkerId}) {
        auto* blinker = new tglEnhBlinker(id, 0.1f, 0.1f, 1.0f, 0.5f, Seconds(0.5));
        blinker->MinLevel = 0.3f;
        // Hidden before it takes the arrow: it is the arrow's material, not a drawn object.
        blinker->Visible = false;
        if (id == PointerBlinkerId)
            blinker->AddShared(SceneRoot->Find(ArrowId));
        SceneRoot->AddOwned(blinker);
    }
}

void T3DView::BuildCubes()
{
    const int w = BoardWidth(), h = BoardHeight();
    const TGkuvek& engine = Host.Engine();
    for (int c = 1; c <= w; ++c)
        for (int r = 1; r <= h; ++r)
            if (SceneKind != 0 || engine.CellExists(c, r))
                BoardRoot->AddOwned(new tglrotcube(CubeId(c, r), CellX(c, w), CellY(r, h), 0, 0.9f));
}

void T3DView::GLPanel1GLPrep()
{
    // Shapes compile display lists: no GL work without a context. The draw after the context
    // is made rebuilds anyway.
    if (!Host.MakeCurrent())
        return;
    SceneTime = Now();
    SphereSlices = Host.SphereQuality();
    Host.HidePanelCursor();
    BuildStars();
    ReleaseScene();
    T3DSceneKind* kind = Kinds[SceneKind];
    if (SceneKind == 0) {
        const float depth = -11.0f * static_cast<float>(std::max(BoardWidth(), BoardHeight())) / 5;
        SceneRoot = std::make_unique<tglobj>(0, 0.0f, 0.0f, depth);
    } else {
        SceneRoot = std::make_unique<tglobj>(0, 0.0f, 0.0f, -18.0f);
        SceneRoot->SetRotation(-25, 0, 0);
        ViewAngleX = -25;
    }
    if ((!kind || kind->Idle()) && !LogoMode)
        return;
    BuildBoardMaterial();
    if (LogoMode) {
        if (BuildLogo)
            BuildLogo();
        return;
    }
    BuildPointer();
    BuildCubes();
    if (kind)
        kind->BuildScene();
}

void T3DView::SpawnComet()
{
    if (!CometsOn || !StarsRoot)
        return;
    const double sceneZ = SceneRoot ? SceneRoot->Z : 0.0;
    LaunchComet(*StarsRoot, sceneZ - StarsRoot->Z - 15);
}

void T3DView::GLPanel1GLDraw()
{
    if (DrawDepth != 0) {
        DrawDepth = 0;
        throw SceneError("FUCKING CALL TO glREDRAW");
    }
    ++DrawDepth;
    glMatrixMode(GL_MODELVIEW);
    GLint depth = 1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // A render that throws leaves its pushes and the counter behind: both go back, so the next
    // frame draws, and the stack does not overflow after a few faults.
    const TOnExit restore([this, depth] {
        if (DrawDepth > 0)
            --DrawDepth;
        glMatrixMode(GL_MODELVIEW);
        GLint now = depth;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &now);
        for (; now > depth; --now)
            glPopMatrix();
        glEnable(GL_DEPTH_TEST);
    });
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    Pacer.Drawn(Now());
    StepViewReset(*this);
    if (RotationOn && SceneRoot)
        SceneRoot->SetRotation(ViewAngleX, ViewAngleY, ViewAngleZ);
    SceneTime = Now();
    SpawnComet();
    if (StarsRoot)
        StarsRoot->Render();
    glPushMatrix();
    if (SceneRoot) {
        if (Host.Scrolling())
            if (auto* arrow = static_cast<tglobj*>(SceneRoot->Find(ArrowId)))
                glTranslatef(-arrow->X, -arrow->Y, ScrollDepth);
        SceneRoot->Render();
        DrawSymbols(*this);
    }
    glPopMatrix();
    if (ScoreText) {
        glDisable(GL_DEPTH_TEST);
        ScoreText->Render();
        glEnable(GL_DEPTH_TEST);
    }
    DrawWords(*this);
    // A fault kept by a destructor during the walk (a destruction callback) leaves with the frame.
    ThrowPendingError();
}

void T3DView::Redraw()
{
    if (!Host.ErrorBoxOpen())
        Host.Redraw();
}

void T3DView::Prepare() { Host.Prepare(); }

void T3DView::TimerTick()
{
    // A play has the frame loop of its own.
    if (play_.On)
        return;
    if (!Quiet()) {
        FrameTick();
        return;
    }
    // The clock alone may have ended the wait since the last frame: the view tells that it is quiet (the board
    // lets the engine's turn go on), as a frame would have.
    if (!wasQuiet_)
        RunDue();
    if (ClicksAllowed && TimerRedraw && !SceneBusy && Pacer.Due(Now()))
        Redraw();
}

bool T3DView::CanShowFrames() { return Host.Exposed() && !Host.ErrorBoxOpen(); }

bool T3DView::Quiet() { return queue_.empty() && !play_.On && Now() >= WaitUntil; }

void T3DView::FrameTick()
{
    if (CanShowFrames()) {
        try {
            Redraw();
        } catch (...) {
            FrameFailed();
            throw;
        }
        if (play_.On)
            ++play_.Frames;
    } else {
        Host.WaitForEvents();
    }
    RunDue();
}

void T3DView::RunDue()
{
    if (play_.On && Now() > WaitUntil)
        EndPlay();
    while (!play_.On && !queue_.empty() && (!queue_.front().WaitClock || Now() >= WaitUntil)) {
        const std::function<void()> action = std::move(queue_.front().Action);
        queue_.pop_front();
        action();
    }
    const bool quiet = Quiet();
    if (quiet && !std::exchange(wasQuiet_, true) && OnQuiet)
        OnQuiet();
    if (!quiet)
        wasQuiet_ = false;
}

void T3DView::EndPlay()
{
    if (!play_.On)
        return;
    play_.On = false;
    Host.SetFrameLoop(false);
    const std::function<void(int)> done = std::move(play_.Done);
    play_.Done = nullptr;
    if (done)
        done(play_.Frames);
}

void T3DView::FrameFailed()
{
    // The play the frame belonged to ends, as its handler's own exit did; a Lines move's completion
    // waiting for that frame's display runs now (its score is checked, play goes on).
    EndPlay();
    if (!queue_.empty() && queue_.front().Owner == LinesDisplay) {
        const std::function<void()> action = std::move(queue_.front().Action);
        queue_.pop_front();
        action();
    }
}

void T3DView::Settle()
{
    if (Host.DrivesFrames() || settling_)
        return;
    settling_ = true;
    const TOnExit done([this] { settling_ = false; });
    RunDue();
    // A wait that nothing follows yet is left to the display that comes next.
    while (play_.On || !queue_.empty())
        FrameTick();
}

void T3DView::WhenQuiet(std::function<void()> action, TDisplayOwner owner, bool waitClock)
{
    queue_.push_back(TQueued{std::move(action), owner, waitClock});
    wasQuiet_ = false;
    if (Host.DrivesFrames())
        RunDue();
    else
        Settle();
}

void T3DView::PlayFor(double seconds, std::function<void(int)> done, TDisplayOwner owner)
{
    EndPlay();
    WaitUntil = Now() + Seconds(seconds);
    play_.On = true;
    play_.Frames = 0;
    play_.Owner = owner;
    play_.Done = std::move(done);
    wasQuiet_ = false;
    Host.SetFrameLoop(true);
    Settle();
}

void T3DView::EndDisplays(TDisplayOwner owner)
{
    std::erase_if(queue_, [owner](const TQueued& queued) { return queued.Owner == owner; });
    if (play_.On && play_.Owner == owner) {
        // The play's clock ends with it.
        WaitUntil = Now();
        EndPlay();
    }
    RunDue();
}

void T3DView::CheckBox8Click(bool checked)
{
    if (!Host.MakeCurrent())
        return;
    if (checked)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void T3DView::GLPanel1MouseDown(bool left, int x, int y)
{
    LastMouseX = x;
    LastMouseY = y;
    if (!left || !ClicksAllowed || !Host.TimerEnabled() || SceneBusy)
        return;
    if (T3DSceneKind* kind = Kinds[SceneKind])
        kind->Click(x, y);
}

void T3DView::GLPanel1MouseMove(bool right, int x, int y)
{
    const bool moved = x != LastMouseX || y != LastMouseY;
    if (!SceneBusy && moved && SceneRoot) {
        T3DSceneKind* kind = Kinds[SceneKind];
        if (kind && !kind->Hover(x, y))
            return;
        if (TimerRedraw && DrawDepth == 0 && Pacer.Due(Now()))
            Redraw();
    }
    if (right && moved) {
        // A drag takes the view from a turn back that is under way.
        Reset.Active = false;
        if (!RotationOn) {
            RotationOn = true;
            ViewAngleX = ViewAngleY = ViewAngleZ = 0;
        }
        ViewAngleX += static_cast<float>(y - LastMouseY);
        ViewAngleY += static_cast<float>(x - LastMouseX);
        LastMouseX = x;
        LastMouseY = y;
        if (ViewAngleX > 360)
            ViewAngleX -= 360;
        if (ViewAngleY > 360)
            ViewAngleY -= 360;
    }
}
