/*
 * Checks a surface that blends between key shapes, which are its children with ids from 1 up.
 * StartMorph records the time, and each render works out from SceneTime which two shapes to mix
 * and how far; a finished run rests on the last shape or, with loop, starts again. Expected
 * surfaces come from translation: matching key shapes are one net moved about, so a blend must
 * look like shape 1 moved by the blended offset. The fixture first checks a frame, then captures
 * what it draws.
 */
#include "effects_fixture.h"

#include <memory>

namespace {

// Thirty points, or 90 floats, per net. The constructors take the rows first, though these end up
// as VCount and the points per row as UCount.
constexpr int Rows = 10, PerRow = 3;

// A gently curved net: rows from y = -1.5 to 1.5, each row from x = -1 to 1, bulging in z.
std::vector<GLfloat> Net(GLfloat dx, GLfloat dy, int rows = Rows, int perRow = PerRow)
{
    // Points go row by row with x changing fastest, three floats each. Row r lies at y = -1.5 + r
    // / 3, so row 9 is at 1.5.
    std::vector<GLfloat> net;
    for (int r = 0; r < rows; ++r)
        for (int p = 0; p < perRow; ++p)
            net.insert(net.end(), {-1.0f + p + dx, -1.5f + r / 3.0f + dy, p == 1 ? 0.3f : 0.0f});
    return net;
}

tglNURBSCurve* KeyShape(std::int16_t id, GLfloat dx, GLfloat dy, int rows = Rows, int perRow = PerRow)
{
    return new tglNURBSCurve(id, 0, 0, 0, rows, perRow, Net(dx, dy, rows, perRow));
}

// Key shape 1, then 2 moved by (2, 0), then 3 moved by (0, 2).
std::unique_ptr<tglNURBSMorph> ThreeShapeMorph()
{
    // The shapes are added with ids falling from 3 to 1, yet the run is expected to go 1, 2, 3.
    auto morph = std::make_unique<tglNURBSMorph>(116, 0, 0, 0, Rows, PerRow);
    morph->AddOwned(KeyShape(3, 0, 2));
    morph->AddOwned(KeyShape(2, 2, 0));
    morph->AddOwned(KeyShape(1, 0, 0));
    return morph;
}

std::vector<Vertex> Drawn(tglobj& obj)
{
    return CapturedVertices([&] { obj.Render(); });
}

// The surface of key shape 1 drawn alone, moved by (dx, dy).
std::vector<Vertex> ShapeOneMovedBy(GLfloat dx, GLfloat dy)
{
    // The offset goes into the object's position and the net stays unmoved, so the expected
    // surface does not depend on any blending of control points.
    tglNURBSCurve alone(1, dx, dy, 0, Rows, PerRow, Net(0, 0));
    return Drawn(alone);
}

void ExpectSameSurface(const std::vector<Vertex>& a, const std::vector<Vertex>& b, const char* what)
{
    // Two empty lists would compare equal, so an empty one has to fail first. A failed ASSERT
    // returns from this helper only; the calling test goes on.
    ASSERT_FALSE(a.empty()) << what;
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR(a[i][k], b[i][k], 1e-4) << what << ": vertex " << i << " axis " << k;
}

class Morph : public Effects {
protected:
    // A frame of the morph at Now + seconds with the stacks checked, then the surface it draws.
    std::vector<Vertex> At(tglNURBSMorph& morph, double seconds)
    {
        // Renders twice at the same time: the first pass may change the run, for example restart
        // it, and the second must still draw that same instant.
        Frame(morph, seconds);
        return Drawn(morph);
    }
};

}  // namespace

TEST_F(Morph, IdleMorphShowsKeyShapeOneInItsOwnTransform)
{
    auto morph = ThreeShapeMorph();
    morph->SetPosition(0.5f, 0, 0);
    EXPECT_FALSE(morph->Morphing);
    EXPECT_EQ(morph->UCount, PerRow);
    EXPECT_EQ(morph->VCount, Rows);
    ExpectSameSurface(At(*morph, 0), ShapeOneMovedBy(0.5f, 0), "idle");
    ExpectSameSurface(At(*morph, 100), ShapeOneMovedBy(0.5f, 0), "idle later");
}

TEST_F(Morph, HalfWayIsTheAverageNetAndHalfTheOffset)
{
    auto morph = ThreeShapeMorph();
    // The duration is that of one step between two neighbouring shapes, not of the whole run.
    morph->StartMorph(false, 1 * Second);
    EXPECT_TRUE(morph->Morphing);
    EXPECT_DOUBLE_EQ(static_cast<double>(morph->MorphStart), Now);
    const auto surface = At(*morph, 0.5);
    const auto one = Net(0, 0), two = Net(2, 0);
    ASSERT_EQ(morph->ControlPoints.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i)
        EXPECT_NEAR(morph->ControlPoints[i], (one[i] + two[i]) / 2, 1e-5) << i;
    // The blend of a net and the same net moved is the surface moved by the blended offset.
    ExpectSameSurface(surface, ShapeOneMovedBy(1, 0), "T/2");
}

TEST_F(Morph, ThreeShapesWithoutLoopRunOnceAndRestOnTheLast)
{
    auto morph = ThreeShapeMorph();
    morph->StartMorph(false, 1 * Second);
    struct Case {
        double seconds;
        GLfloat dx, dy;
    };
    // Shapes 2 and 3 lie at (2, 0) and (0, 2). At 1.75 s the second step is three quarters done:
    // 0.25 * (2, 0) + 0.75 * (0, 2) = (0.5, 1.5). The two steps end at 2 s, so 2.5 s and 60 s both
    // show the last shape.
    const Case cases[] = {
        {0, 0, 0}, {0.25, 0.5f, 0}, {1.5, 1, 1}, {1.75, 0.5f, 1.5f}, {2.5, 0, 2}, {60, 0, 2},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.seconds) + " s";
        ExpectSameSurface(At(*morph, c.seconds), ShapeOneMovedBy(c.dx, c.dy), what.c_str());
    }
    // Without loop the start time stays put, even long after the end of the run.
    EXPECT_DOUBLE_EQ(static_cast<double>(morph->MorphStart), Now);
}

TEST_F(Morph, LoopRestartsFromShapeOneAfterTheLastStep)
{
    auto morph = ThreeShapeMorph();
    morph->StartMorph(true, 1 * Second);
    ExpectSameSurface(At(*morph, 1.5), ShapeOneMovedBy(1, 1), "1.5 T");
    // Two steps end at 2 s, and the first frame after that becomes the new start. The overrun of
    // 0.01 s is not carried over, so 2.51 s is exactly half a step into the next run.
    ExpectSameSurface(At(*morph, 2.01), ShapeOneMovedBy(0, 0), "after 2 T");
    EXPECT_DOUBLE_EQ(static_cast<double>(morph->MorphStart), Now + 2.01 * Second);
    ExpectSameSurface(At(*morph, 2.51), ShapeOneMovedBy(1, 0), "half a step into the new run");
}

TEST_F(Morph, SingleKeyShapeIsDrawnWithOrWithoutLoop)
{
    // One shape has no partner to blend with, so both the end of a run and a restart have to fall
    // back on shape 1.
    for (bool loop : {false, true}) {
        auto morph = std::make_unique<tglNURBSMorph>(116, 0, 0, 0, Rows, PerRow);
        morph->AddOwned(KeyShape(1, 0, 0));
        morph->StartMorph(loop, 1 * Second);
        for (double t : {0.0, 0.5, 3.0})
            ExpectSameSurface(At(*morph, t), ShapeOneMovedBy(0, 0), loop ? "loop" : "once");
    }
}

TEST_F(Morph, ClockThatWentBackRestartsTheRun)
{
    auto morph = ThreeShapeMorph();
    SceneTime = Now + 10 * Second;
    morph->StartMorph(false, 1 * Second);
    ExpectSameSurface(At(*morph, 10.5), ShapeOneMovedBy(1, 0), "before");
    // An hour back, as a change of the clock would put it.
    ExpectSameSurface(At(*morph, 10 - 3600), ShapeOneMovedBy(0, 0), "after the clock went back");
    // Measured from the old start the elapsed time would be -3600 s. The run begins again at the
    // time of this frame instead of standing still until the clock catches up.
    EXPECT_DOUBLE_EQ(static_cast<double>(morph->MorphStart), Now + (10 - 3600) * Second);
    ExpectSameSurface(At(*morph, 10 - 3600 + 0.5), ShapeOneMovedBy(1, 0), "running again");
}

TEST_F(Morph, NetsOfOtherCountsDrawNothingBetweenThemAndKeepTheStacks)
{
    auto morph = std::make_unique<tglNURBSMorph>(116, 0, 0, 0, Rows, PerRow);
    morph->AddOwned(KeyShape(3, 0, 0));
    // Four points a row match neither neighbour, so both steps of the run are between nets of
    // different counts.
    morph->AddOwned(KeyShape(2, 0, 0, Rows, 4));
    morph->AddOwned(KeyShape(1, 0, 0));
    morph->StartMorph(false, 1 * Second);
    EXPECT_TRUE(At(*morph, 0.5).empty());
    EXPECT_TRUE(At(*morph, 1.5).empty());

    // Two key shapes alike but of other counts than the morph's own: never written into its net.
    auto small = std::make_unique<tglNURBSMorph>(116, 0, 0, 0, 3, 3);
    small->AddOwned(KeyShape(2, 0, 0));
    small->AddOwned(KeyShape(1, 0, 0));
    small->StartMorph(false, 1 * Second);
    EXPECT_TRUE(At(*small, 0.5).empty());
    // Nine points of three floats make 27 values, while each shape holds 90. A net still all zero
    // shows that no part of a shape was copied in.
    EXPECT_EQ(small->ControlPoints, std::vector<GLfloat>(27, 0.0f));
}

TEST_F(Morph, MorphWithoutShapeOneDrawsNothing)
{
    auto morph = std::make_unique<tglNURBSMorph>(116, 0, 0, 0, Rows, PerRow);
    EXPECT_TRUE(At(*morph, 0).empty());
    // Shape 2 does not stand in for the absent shape 1, even with a run started.
    morph->AddOwned(KeyShape(2, 0, 0));
    morph->StartMorph(true, 1 * Second);
    EXPECT_TRUE(At(*morph, 0.5).empty());
}

TEST_F(Morph, MaterialIsUnappliedOnEveryWayOut)
{
    // Declared before the morphs, which are handed its address, so it is destroyed after them.
    tglEnhBlinker glow(9, 0.2f, 0.4f, 1, 1, Second);
    glow.Visible = false;
    // Idle, blending, and between nets that do not match: Frame checks the attribute stack.
    auto idle = ThreeShapeMorph();
    auto blending = ThreeShapeMorph();
    blending->StartMorph(true, 1 * Second);
    auto mismatched = std::make_unique<tglNURBSMorph>(116, 0, 0, 0, Rows, PerRow);
    mismatched->AddOwned(KeyShape(2, 0, 0, Rows, 4));
    mismatched->AddOwned(KeyShape(1, 0, 0));
    mismatched->StartMorph(false, 1 * Second);
    // The times fall on both sides of a step's end: at 1.2 s the looping morph is in its second
    // step, while the mismatched one, having a single step, is past its end.
    for (tglNURBSMorph* morph : {idle.get(), blending.get(), mismatched.get()}) {
        morph->SetColor(1, 1, 1, 1);
        morph->Material = &glow;
        for (double t : {0.0, 0.4, 0.8, 1.2})
            Frame(*morph, t);
    }
}

TEST_F(Morph, ColourGoesToAmbientSpecularAndDiffuseWhateverResetSpecularSays)
{
    struct Case {
        std::uint8_t mode;
        bool resetSpecular;
    };
    for (const Case c : {Case{cmAmbient | cmDiffuse, false}, Case{cmAmbient | cmDiffuse, true},
                         Case{cmAmbient | cmSpecular, true}, Case{cmDiffuse | cmSpecular | cmEmission, false}}) {
        ResetSpecular = c.resetSpecular;
        // Grey is set beforehand so that black, read in a mode without cmSpecular, shows the morph
        // wrote it rather than left the old value standing.
        glMaterialfv(GL_FRONT, GL_SPECULAR, tglcolor{0.5f, 0.5f, 0.5f, 1}.data());
        tglNURBSMorph morph(116, 0, 0, 0, Rows, PerRow);
        // The probe takes the place of key shape 1, which an idle morph draws, and so reads the
        // material while the morph's colour is in force.
        auto* shape = new Probe(1);
        tglcolor ambient{}, diffuse{}, specular{}, emission{};
        GLfloat shininess = -1;
        shape->onDraw = [&] {
            ambient = MaterialOf(GL_AMBIENT);
            diffuse = MaterialOf(GL_DIFFUSE);
            specular = MaterialOf(GL_SPECULAR);
            emission = MaterialOf(GL_EMISSION);
            glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
        };
        morph.AddOwned(shape);
        morph.SetColor(0.1f, 0.2f, 0.3f, 1);
        morph.ColorMode = c.mode;
        Frame(morph, 0);
        ASSERT_EQ(shape->draws, 1);
        const tglcolor colour{0.1f, 0.2f, 0.3f, 1};
        EXPECT_EQ(ambient, c.mode & cmAmbient ? colour : Black);
        EXPECT_EQ(diffuse, c.mode & cmDiffuse ? colour : Black);
        EXPECT_EQ(specular, c.mode & cmSpecular ? colour : Black);
        if (c.mode & cmSpecular) {
            EXPECT_EQ(shininess, Shininess);
        }
        // The morph never sets the emission.
        EXPECT_EQ(emission, Black);
    }
    ResetSpecular = false;
}
