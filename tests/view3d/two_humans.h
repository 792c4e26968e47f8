#pragma once
#include "fake_host.h"

#include <picking.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

// A quiet board scene (no stars, comets or textures) bound to the 3D presenter, with two humans of a
// default field: games that tests play to their end move by move.
inline void TwoHumans(FakeHost& host)
{
    host.stars = false;
    host.view.CometsOn = false;
    host.view.TexturesOn = false;
    host.stepPerFrame = Seconds(0.05);
    host.board.Bind3D();
    host.Redraw();
    TGkuvek& e = host.engine;
    e.FieldWidth = 3;
    e.FieldHeight = 3;
    e.DefaultField = true;
    e.Players[1] = {KindHuman, false, 1};
    e.Players[2] = {KindHuman, false, 1};
    e.Players[3] = {KindNone, false, 1};
    e.Players[4] = {KindNone, false, 1};
}

// The move such a player makes: the first clone in the engine's order, else the first jump.
inline std::pair<TPanelCell, TPanelCell> FirstCloneOrJump(const TGkuvek& e)
{
    std::optional<std::pair<TPanelCell, TPanelCell>> clone, any;
    e.ForEachMove(e.Owner, e.Current, [&](int c, int r, int dx, int dy) {
        const std::pair<TPanelCell, TPanelCell> m{{c, r}, {c + dx, r + dy}};
        if (!any)
            any = m;
        if (std::max(std::abs(dx), std::abs(dy)) == 1) {
            clone = m;
            return false;
        }
        return true;
    });
    return clone ? *clone : *any;
}
