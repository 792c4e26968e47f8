#pragma once
#include "view3d.h"

#include <tgkuvek.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The board game on the 3D scene: the engine's events bound to handlers that animate what the
// engine reports, one after another through the view's queue, holding the engine's turn until the
// last has been shown; the click and hover cells, and the chips of the board in every rebuild.
class TBoard3D final : public T3DSceneKind {
public:
    explicit TBoard3D(T3DView& view);
    ~TBoard3D() override;

    T3DView& View;
    std::int32_t SelectedColumn = 0, SelectedRow = 0;

    // The "3D Kuvek" tab became active.
    void Bind3D();

    void FieldInit3D();
    void Score3D();
    void Turn3D();
    void Clear3D();
    void Select3D(int column, int row);
    void Deselect3D();
    void Move3D(std::unique_ptr<TMoveRecord> move);
    void Winner3D(int winner);
    // The chips of a position looked back at, until it is dropped (none): the scene is made anew from it.
    void ShowViewed(const TBoard* owners);

    bool Idle() override;
    void BuildScene() override;
    void Click(int x, int y) override;
    void ClickCell(int column, int row) override;
    void Drop() override;
    bool Hover(int x, int y) override;

private:
    // The displays of the events above, in the order the engine raised them.
    void FlyIn();
    void ShowTurn();
    void ShowScore();
    void Lift(int column, int row);
    void Lower();
    void Fly(const TMoveRecord& move);
    void Explode(int winner);
    // Queues a display and holds the engine's turn while the view is busy with it.
    void Show(std::function<void()> display, bool waitClock = true);
    // The view is quiet (or the game's displays went): the engine's turn goes on.
    void Release();

    T3DHost& host_;
    std::optional<TBoard> viewed_;
    bool held_ = false;
    // The scene root and the board material while the view shows the board game; none while it
    // shows another kind.
    tglobj* Scene() const;
    tglenhcol* Board() const;
    // The lift (or, with a negative sign, the lowering) of a selected cell and its two rings.
    void LiftSelection(int column, int row, std::int16_t id, float sign);
    void LowerAfterMove(int column, int row, double start);
};
