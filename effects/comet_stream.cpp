/*
 * Launches comets into a host at random and counts the objects in a tree. A launch draws its
 * chance, kind, place, colour and speed one after another, then hands the finished comet to the
 * host.
 */
#include "comet_stream.h"

#include "owned_child.h"

#include <random.h>
#include <recolorers.h>

#include <memory>

namespace {

constexpr std::int16_t FirstCometId = 4000;
// Bursts take ids from 4000 in the same host, so they too use up the 20 places below this limit.
constexpr std::int16_t CometIdLimit = 4020;
constexpr std::int16_t CyclerId = 5;

GLfloat Unit()
{
    return static_cast<GLfloat>(Random(100)) / 100;
}

}  // namespace

tglComet* LaunchComet(tglobj& host, double depth)
{
    if (Random(50) != 3)
        return nullptr;
    const std::int16_t id = FirstFreeChild(&host, FirstCometId);
    if (id >= CometIdLimit)
        return nullptr;
    const bool exploding = Random(10) == 4;
    const auto x = static_cast<GLfloat>(Random(30) - 15);
    const auto y = static_cast<GLfloat>(Random(30) - 15);
    std::unique_ptr<tglComet> comet = exploding ? std::make_unique<tglExpComet>(id, x, y, 0, 1.0f, &host)
                                                : std::make_unique<tglComet>(id, x, y, 0, 1.0f, &host);
    // Drawn one by one, since C++ leaves the order of evaluating arguments open.
    const GLfloat r = Unit();
    const GLfloat g = Unit();
    const GLfloat b = Unit();
    comet->SetColor(r, g, b, 1.0f);
    comet->SetRotation(0, 180, 0);
    const int v = Random(20) + 7;
    const auto vx = static_cast<GLfloat>(Random(3) - 1);
    const auto vy = static_cast<GLfloat>(Random(3) - 1);
    // In seconds: depth 55, a draw of 20 and v = 10 give 3.5. Depth must exceed 39 for the time to
    // stay positive.
    const double flight = (depth - Random(40)) / v;
    comet->StartMove(vx, vy, static_cast<GLfloat>(v), 0, 0, 0, flight / SecondsPerDay);
    tglComet* launched = AddOwnedChild(host, std::move(comet));
    if (Random(5) == 3) {
        auto cycler = std::make_unique<tglAnYcolor>(CyclerId, 0.7 / SecondsPerDay, 1.2f, 2.5f);
        cycler->AddShared(launched);
        AddOwnedChild(*launched, std::move(cycler));
    }
    return launched;
}

int TreeSize(const tcontainer& root)
{
    int size = 0;
    for (const TLItem* i = root.Children->Head; i; i = i->Next) {
        const auto* item = static_cast<const tptrLitem*>(i);
        ++size;
        // A comet's cycler holds that comet as a shared child, so following shared entries would
        // never end.
        if (!item->Shared)
            size += TreeSize(*item->Target);
    }
    return size;
}
