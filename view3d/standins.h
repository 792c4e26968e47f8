/*
 * Gives the scene nodes that animate by the clock: when rendered or applied they compare SceneTime
 * with a stored start, adjust a colour, size or position, and then stop, reverse or mark
 * themselves Dying once the time is up. Some act on objects handed to them as children (blinker,
 * recolorer, resizer), others draw something of their own (stars, comet, explosion). Constructors
 * and start calls read SceneTime too, so it must be current before a node is made or started. Two
 * helpers renumber a container's child and make the board's material.
 */
#pragma once
// Stand-ins for scene classes still being built elsewhere: the smallest shape of each that the
// 3D view calls, with the constructor arguments and fields it uses. Each goes when its library
// provides the class.
#include <movers.h>
#include <random.h>
#include <shapes.h>
#include <tglenhcol.h>
#include <tgltexture.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

inline void SetupNurbs() {}

// Children that are not tglobj are skipped. The next link is read after f returns, so f must not
// remove the child it is given.
template <class F>
void ForEachChild(tglobj& parent, F&& f)
{
    for (TLItem* i = parent.Children->Head; i; i = i->Next)
        if (auto* child = dynamic_cast<tglobj*>(static_cast<tptrLitem*>(i)->Target))
            f(*child);
}

// A material whose emission swings between full colour and MinLevel. Objects join it through
// AddShared or AddLinked, which point their Material here.
class tglEnhBlinker : public tglobj, public iGLEnhColor {
public:
    GLfloat MinLevel = 0;
    double Period;
    double PhaseStart;
    // -1 fades down from full colour, 1 rises again; Apply flips it after each Period.
    int Direction = -1;
    tglEnhBlinker(std::int16_t id, GLfloat r, GLfloat g, GLfloat b, GLfloat a, double period)
        : tglobj(id, 0, 0, 0), Period(period), PhaseStart(SceneTime)
    {
        SetColor(r, g, b, a);
    }
    std::int16_t AddShared(tcontainer* obj) override
    {
        if (auto* o = dynamic_cast<tglobj*>(obj)) {
            o->Material = this;
            o->HasColor = true;
        }
        return tglobj::AddShared(obj);
    }
    std::int16_t AddLinked(tcontainer* obj) override
    {
        if (auto* o = dynamic_cast<tglobj*>(obj)) {
            o->Material = this;
            o->HasColor = true;
        }
        return tglobj::AddLinked(obj);
    }
    void Clear() override
    {
        // Runs before the base clears the list it walks; a child that lives on would otherwise
        // keep pointing at this material.
        ForEachChild(*this, [](tglobj& c) { c.Material = nullptr; });
        tglobj::Clear();
    }
    void Render() override
    {
        if (Visible)
            tglobj::Render();
    }
    void Apply() override
    {
        const double t = SceneTime - PhaseStart;
        // With Period 0.5 and 0.125 elapsed, f is 0.25, which the falling direction turns into
        // 0.75, so a blue of 1.0 emits 0.75. A zero Period gives 1 instead of a division by zero.
        double f = Period > 0 ? t / Period : 1;
        if (Direction == -1)
            f = 1 - f;
        if (t > Period) {
            PhaseStart = SceneTime;
            Direction = -Direction;
        }
        // A late frame can push the falling value below zero: 0.6 elapsed of 0.5 gives -0.2, which
        // is raised to MinLevel.
        f = std::max(f, static_cast<double>(MinLevel));
        const tglcolor e{Color[0] * GLfloat(f), Color[1] * GLfloat(f), Color[2] * GLfloat(f), Color[3]};
        glMaterialfv(MaterialFace, GL_EMISSION, e.data());
    }
    // Emission is GL state that would stay set, so it goes back to black or the objects drawn next
    // would glow as well.
    void Unapply() override { glMaterialfv(MaterialFace, GL_EMISSION, Black.data()); }
};

class tglshaker : public tglMover {
public:
    using tglMover::tglMover;
    void Render() override
    {
        // Once a leg is over, the next one starts with each Delta negated and the same Duration,
        // so the object swings back and forth without end.
        if (Moving && SceneTime - StartTime > Duration) {
            Arrive();
            StartMove(-Delta[0], -Delta[1], -Delta[2], -Delta[3], -Delta[4], -Delta[5], Duration);
        }
        tglMover::Render();
    }
};

// Carries the colour of its children step by step to its own Color. Children without HasColor are
// left alone, and Render does not draw the children.
class tglrecolorer : public tglobj {
public:
    double StartTime = 0, LastTime = 0, Duration = 0;
    bool Active = false, AutoFree = false;
    explicit tglrecolorer(std::int16_t id) : tglobj(id, 0, 0, 0) {}
    // Called here because a virtual call made from a base destructor would no longer reach this
    // class's Clear.
    ~tglrecolorer() override { Demolish(); }
    void StartRecolor(GLfloat r, GLfloat g, GLfloat b, GLfloat a, double duration)
    {
        Active = true;
        SetColor(r, g, b, a);
        Duration = duration;
        LastTime = StartTime = SceneTime;
    }
    void Clear() override
    {
        // A recolour cut short still leaves the children in the target colour.
        ForEachChild(*this, [this](tglobj& c) {
            if (c.HasColor)
                c.SetColorRec(Color);
        });
        tglobj::Clear();
    }
    void Render() override
    {
        const double now = SceneTime;
        // Sets the exact target at the end, since the steps below may stop short of it.
        if (Active && now - StartTime > Duration) {
            ForEachChild(*this, [this](tglobj& c) {
                if (c.HasColor)
                    c.SetColorRec(Color);
            });
            Dying = AutoFree;
            Active = false;
        }
        if (!Active)
            return;
        // The time since the last frame over the time left after this one. With Duration 10 and
        // frames at 2, 4, 6 and 8, k is 0.25, 0.33, 0.5 and 1, which takes a channel from 0
        // through 0.25, 0.5 and 0.75 to 1.
        double k = (now - LastTime) / (StartTime - now + Duration);
        // A frame longer than the time left gives k above 1, which would overshoot; 0.6 stays
        // short of the target and the end branch does the rest.
        if (k > 1)
            k = 0.6;
        ForEachChild(*this, [this, k](tglobj& c) {
            if (!c.HasColor)
                return;
            tglcolor n = c.Color;
            for (int i = 0; i < 4; ++i)
                n[i] = static_cast<GLfloat>(n[i] + (Color[i] - n[i]) * k);
            c.SetColorRec(n);
        });
        LastTime = now;
    }
};

// A recolorer that picks a random opaque target, in hundredths per channel, and starts towards it
// on construction.
class tglAnYcolor : public tglrecolorer {
public:
    GLfloat MinBright, MaxBright;
    tglAnYcolor(std::int16_t id, double duration, GLfloat min, GLfloat max)
        : tglrecolorer(id), MinBright(min), MaxBright(max)
    {
        Duration = duration;
        Color[3] = 1;
        const GLfloat r = GLfloat(Random(100)) / 100;
        const GLfloat g = GLfloat(Random(100)) / 100;
        const GLfloat b = GLfloat(Random(100)) / 100;
        StartRecolor(r, g, b, 1, duration);
    }
};

class tglresizer : public tglobj {
public:
    double StartTime = 0, LastTime = 0, Duration = 0;
    bool Active = false, AutoFree = false;
    explicit tglresizer(std::int16_t id) : tglobj(id, 0, 0, 0) {}
    ~tglresizer() override { Demolish(); }
    void StartResize(GLfloat size, double duration)
    {
        Active = true;
        // X holds the target size here, not a position.
        X = size;
        Duration = duration;
        LastTime = StartTime = SceneTime;
    }
    void Clear() override
    {
        Resize(1);
        tglobj::Clear();
    }
    void Render() override
    {
        const double now = SceneTime;
        if (Active && now - StartTime > Duration) {
            Resize(1);
            Dying = AutoFree;
            Active = false;
        }
        if (!Active)
            return;
        double k = (now - LastTime) / (StartTime - now + Duration);
        // The same fraction as in the recolorer, but capped at the target itself. From size 1 to 3
        // with Duration 10, frames at 2 and 4 give 1.5 and then 2.
        Resize(k > 1 ? 1 : k);
        LastTime = now;
    }

private:
    void Resize(double k)
    {
        ForEachChild(*this, [this, k](tglobj& c) {
            // Children that are not resizeable are passed over.
            if (auto* s = dynamic_cast<iGLResizeable*>(&c))
                s->SetSize(static_cast<GLfloat>(s->GetSize() + (X - s->GetSize()) * k));
        });
    }
};

class tglStarsPlane : public tglobj {
public:
    std::vector<std::array<GLfloat, 2>> Stars;
    tglStarsPlane(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, int count, GLfloat width, GLfloat height)
        : tglobj(id, x, y, z)
    {
        ColorMode = 0;
        for (int i = 0; i < count; ++i) {
            // Places fall on a grid of hundredths centred on the origin: a draw of 75 with width
            // 20 gives (0.75 - 0.5) * 20 = 5.
            const GLfloat sx = (GLfloat(Random(100)) / 100 - 0.5f) * width;
            const GLfloat sy = (GLfloat(Random(100)) / 100 - 0.5f) * height;
            Stars.push_back({sx, sy});
        }
    }
    void Draw() override
    {
        glMaterialfv(MaterialFace, GL_EMISSION, Color.data());
        glPointSize(2);
        glBegin(GL_POINTS);
        for (const auto& s : Stars)
            glVertex3f(s[0], s[1], 0);
        glEnd();
        glMaterialfv(MaterialFace, GL_EMISSION, Black.data());
    }
};

class tglComet : public tglVmover {
public:
    tglobj* Host;
    GLfloat CometRadius;
    // A null host makes the comet its own host.
    tglComet(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat radius, tglobj* host)
        : tglVmover(id, x, y, z), Host(host ? host : this), CometRadius(radius)
    {
        ColorMode = 7;
        Visible = true;
        AutoFree = true;
        auto* head = new tglsphere(1, 0, 0, 0, radius * 0.3f);
        AddOwned(head);
    }
    // The head is a separate sphere child, so the colour has to be passed on to it.
    void SetColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override
    {
        tglVmover::SetColor(r, g, b, a);
        ForEachChild(*this, [&](tglobj& c) {
            if (dynamic_cast<tglsphere*>(&c))
                c.SetColor(r, g, b, a);
        });
    }
};

class tglExpComet : public tglComet {
public:
    using tglComet::tglComet;
};

class tglExplosion : public tglobj {
public:
    double StartTime, Duration;
    GLfloat Size;
    tglExplosion(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat r, GLfloat g, GLfloat b, GLfloat a,
                 GLfloat size, double duration)
        : tglobj(id, x, y, z), StartTime(SceneTime), Duration(duration), Size(size)
    {
        SetColor(r, g, b, a);
        ColorMode = cmEmission;
    }
    void Render() override
    {
        // An expired explosion is only marked here and not drawn again; it does not delete itself
        // during the walk.
        if (SceneTime - StartTime > Duration) {
            Dying = true;
            return;
        }
        tglobj::Render();
    }
    void Draw() override
    {
        // The radius grows evenly with time: Size 2 with a quarter of Duration gone gives 0.5. A
        // zero Duration draws at full size instead of dividing by zero.
        const double k = Duration > 0 ? (SceneTime - StartTime) / Duration : 1;
        gluSphere(Quadric, Size * k, 8, 8);
    }
};

inline void Renumber(tcontainer* container, std::int16_t oldId, std::int16_t newId)
{
    TLItem* item = container->Children->FindItem(oldId);
    if (!item)
        return;
    auto* p = static_cast<tptrLitem*>(item);
    tcontainer* obj = p->Target;
    // Marked as shared so that Remove drops only the list entry and the object lives on to be
    // added again. Afterwards the container owns it, whatever the entry said before.
    p->Shared = true;
    container->Remove(oldId);
    obj->Id = newId;
    container->AddOwned(obj);
}

// The board texture of draw r: the texture file for 0 (a plain material when it cannot be
// read), a procedural material otherwise.
inline std::unique_ptr<tglenhcol> MakeBoardTexture(int r, const std::string& file)
{
    std::unique_ptr<tglenhcol> board;
    if (r == 0) {
        try {
            // The file is raw data of exactly 64 * 64 * 4 = 16384 bytes that count; a shorter file
            // is refused and bytes beyond that are not read.
            std::vector<std::uint8_t> pixels(64 * 64 * 4);
            std::FILE* f = std::fopen(file.c_str(), "rb");
            if (!f)
                throw SceneError("TEXTURE FILE DOESN'T EXIST");
            const size_t got = std::fread(pixels.data(), 1, pixels.size(), f);
            std::fclose(f);
            if (got != pixels.size())
                throw SceneError("TEXTURE FILE DOESN'T EXIST");
            board = std::make_unique<tglTexture>(366, 64, 64, pixels);
            board->SetMaterialColor(cmAmbient, 0.8f, 0.8f, 0.8f, 0.7f);
            board->SetMaterialColor(cmDiffuse, 0.7f, 0.7f, 0.8f, 0.6f);
            board->SetMaterialColor(cmSpecular, 0.3f, 0.3f, 0.3f, 0.6f);
        } catch (const std::exception&) {
            // Drops a board that was only partly set up, so the plain material below takes over
            // and no exception leaves the function.
            board.reset();
        }
    }
    if (!board) {
        board = std::make_unique<tglenhcol>(366, 0, 0, 0);
        board->SetMaterialColor(cmAmbient, 0.6f, 0.6f, 0.7f, 0.7f);
        board->SetMaterialColor(cmDiffuse, 0.5f, 0.6f, 0.8f, 0.6f);
        board->SetMaterialColor(cmSpecular, 0.3f, 0.3f, 0.3f, 0.6f);
        board->MaterialShininess = 60;
    }
    return board;
}
