#pragma once
#include "pulse.h"

// Draws its children glowing with a pulsing emission of its own Color, for ever. Children
// added with AddShared or AddLinked are hidden from their other parents while it holds them.
class tglblinker : public tglobj, public tglpulse {
public:
    tglblinker(std::int16_t id, GLfloat r, GLfloat g, GLfloat b, GLfloat a, double period);
    ~tglblinker() override;

    // Every child with the id is visible again before it goes; 0 when there is none.
    std::int16_t Remove(std::int16_t id) override;
    std::int16_t AddShared(tcontainer* obj) override;
    std::int16_t AddLinked(tcontainer* obj) override;
    void Clear() override;
    void Render() override;
    // Inside the own transform, no material: each child drawn visible, then hidden again.
    void BeginRender() override;
    // Takes back no material either, so that a blinker given one (by a hidden tglEnhBlinker)
    // pops no attributes it never pushed.
    void EndRender() override;
};

// A blinker that fades once, from its Color down to MinLevel over one Period, draws its
// children and its own Draw in that glow, and then marks itself Dying when AutoFree.
class tglemifader : public tglblinker {
public:
    bool AutoFree = true;

    tglemifader(std::int16_t id, GLfloat r, GLfloat g, GLfloat b, GLfloat a, double period);
    void Render() override;
};

// A pulsing emission that either draws its children like a blinker (while Visible) or, while
// hidden, is the Material of the objects added to it with AddShared or AddLinked, so that they
// glow where they stand. The phase advances in whichever Apply of a frame comes first.
class tglEnhBlinker : public tglobj, public tglpulse, public iGLEnhColor {
public:
    tglEnhBlinker(std::int16_t id, GLfloat r, GLfloat g, GLfloat b, GLfloat a, double period);
    ~tglEnhBlinker() override;

    // Every child with the id whose Material is this blinker loses it.
    std::int16_t Remove(std::int16_t id) override;
    std::int16_t AddShared(tcontainer* obj) override;
    std::int16_t AddLinked(tcontainer* obj) override;
    void Clear() override;
    void Render() override;
    void Apply() override;
    void Unapply() override;

private:
    void TakeAsMaterial(tcontainer* obj);
    void Release(tglobj* child);
};
