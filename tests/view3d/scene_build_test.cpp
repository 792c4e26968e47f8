/*
 * Builds 3D scenes on a FakeHost and compares the resulting object tree, materials and OpenGL
 * state with exact values. Most tests follow one path: script the random numbers, set the field
 * and any switches, call Prepare or Redraw, then look objects up by id under SceneRoot, BoardRoot
 * or StarsRoot. The script has to be in place before the build, because it picks the board's
 * material and texture generation. The recorded ranges and the count of unused numbers show that
 * the build draws what is expected, in the expected order. The comet tests build the star field
 * first, so that their records start with the comet's own draws.
 */
#include "fake_host.h"

#include <scene_ids.h>
#include <scripted_random.h>
#include <effects.h>
#include <materials.h>
#include <scene_error.h>

#include <gtest/gtest.h>

#include <GL/gl.h>

namespace {

// Gives null for a null parent, for an unknown id and for an item that is not a tglobj, so a
// missing object normally shows up as a failed expectation.
tglobj* Child(tcontainer* parent, std::int16_t id) { return parent ? dynamic_cast<tglobj*>(parent->Find(id)) : nullptr; }

// Counts every linked item, including those Child would turn down for their type. The parent must
// not be null.
int CountChildren(tcontainer* parent)
{
    int n = 0;
    for (TLItem* i = parent->Children->Head; i; i = i->Next)
        ++n;
    return n;
}

// The draws of one rebuild with stars: four planes of 50 stars (two draws each) with a cycler
// of three, then the board's class and the two texture generation draws.
void ScriptRebuild(ScriptedRandom& random, std::uint32_t board, std::uint32_t eye, std::uint32_t sphere)
{
    // That is 412 draws of the value 50. A change in the number of stars or cycler draws shifts
    // the three values that follow onto the wrong questions.
    random.Repeat(50, 4 * (100 + 3));
    random.Then({board, eye, sphere});
}

class SceneBuild : public ::testing::Test {
protected:
    FakeHost host;
};

TEST_F(SceneBuild, TwoByTwoBoardIdsAndPoses)
{
    ScriptedRandom random;
    ScriptRebuild(random, 4, 0, 0);
    host.SetField(2, 2, {{1, 1, 1}, {2, 2, 2}});
    host.Prepare();
    // Nothing left over means the rebuild drew at least as many numbers as were scripted.
    EXPECT_EQ(random.Left(), 0u);
    tglobj* root = host.view.SceneRoot.get();
    ASSERT_TRUE(root);
    // The distance grows with the field: 2.2 times 2 here, 2.2 times 11 and 2.2 times 5 in the
    // tests below.
    EXPECT_FLOAT_EQ(root->Z, -4.4f);
    ASSERT_TRUE(host.view.BoardRoot);
    EXPECT_EQ(host.view.BoardRoot->Id, BoardId);
    EXPECT_EQ(host.view.BoardRoot->Material, host.view.BoardRoot);
    EXPECT_EQ(Child(root, BoardId), host.view.BoardRoot);
    // The cubes and the watcher that clears BoardRoot when the board goes.
    EXPECT_EQ(CountChildren(host.view.BoardRoot), 4 + 1);
    tglobj* cube = Child(host.view.BoardRoot, CubeId(2, 1));
    ASSERT_TRUE(cube);
    // Ids count along rows of 11 whatever the field's width: 1000 + (row - 1) * 11 + column, so
    // column 2 of row 1 is 1002.
    EXPECT_EQ(cube->Id, 1002);
    // A position is the cell number less half the field less 0.45: 2 - 1 - 0.45 = 0.55 across and
    // 1 - 1 - 0.45 = -0.45 up.
    EXPECT_FLOAT_EQ(cube->X, 0.55f);
    EXPECT_FLOAT_EQ(cube->Y, -0.45f);
    EXPECT_FLOAT_EQ(cube->Z, 0.0f);
    tglobj* red = Child(root, 2001);
    // Chips use the same numbering from 2000, so the chip at column 2, row 2 is 2000 + 11 + 2 =
    // 2013.
    tglobj* blue = Child(root, 2013);
    ASSERT_TRUE(red && blue);
    EXPECT_FLOAT_EQ(red->X, -0.45f);
    EXPECT_FLOAT_EQ(red->Z, 0.4f);
    EXPECT_TRUE(red->ColorMode & cmSpecular);
    // The engine's 0xDD4444 is red: the view converts it before splitting the channels.
    EXPECT_GT(red->Color[0], red->Color[2]);
    EXPECT_FLOAT_EQ(red->Color[0], 0xDD / 255.0f);
    EXPECT_GT(blue->Color[2], blue->Color[0]);
    // Cell (2, 1) is empty, and an empty cell has a cube but no chip object.
    EXPECT_FALSE(Child(root, 2002));
    for (const std::int16_t id : {BobberId, ArrowId, HoverBlinkerId, PointerBlinkerId})
        EXPECT_TRUE(Child(root, id)) << id;
    tglobj* arrow = Child(root, ArrowId);
    EXPECT_FLOAT_EQ(arrow->Z, 2.0f);
    EXPECT_FLOAT_EQ(arrow->AngleY, 180.0f);
    EXPECT_FALSE(Child(root, HoverBlinkerId)->Visible);
    EXPECT_FALSE(Child(root, PointerBlinkerId)->Visible);
    // The pointers are compared, not the colours: the arrow has to refer to the blinker object
    // itself.
    EXPECT_EQ(arrow->Material, Child(root, PointerBlinkerId));
    ASSERT_TRUE(host.view.StarsRoot);
    EXPECT_FLOAT_EQ(host.view.StarsRoot->Z, -90.0f);
    for (const std::int16_t id : {1, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_TRUE(Child(host.view.StarsRoot.get(), id)) << id;
}

TEST_F(SceneBuild, ElevenByNineBoardWithAHole)
{
    ScriptedRandom random;
    ScriptRebuild(random, 4, 3, 0);
    host.SetField(11, 9, {{11, 9, 1}, {1, 1, 2}});
    // The hole is made after SetField and before Prepare, so the build already sees it.
    host.engine.CellExists(6, 5) = 0;
    host.Prepare();
    tglobj* root = host.view.SceneRoot.get();
    EXPECT_FLOAT_EQ(root->Z, -24.2f);
    // 11 * 9 = 99 cells less the hole leaves 98 cubes, and the watcher is the one extra child.
    EXPECT_EQ(CountChildren(host.view.BoardRoot), 98 + 1);
    EXPECT_FALSE(Child(host.view.BoardRoot, CubeId(6, 5)));
    tglobj* last = Child(root, 2000 + 8 * 11 + 11);
    ASSERT_TRUE(last);
    EXPECT_FLOAT_EQ(last->X, 11 - 5.5f - 0.45f);
    EXPECT_FLOAT_EQ(last->Y, 9 - 4.5f - 0.45f);
    // The mode is read back from OpenGL itself, as texture generation is context state and not a
    // field of the board.
    GLint mode = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_EYE_LINEAR);
}

struct TexGenCase {
    std::uint32_t eye, sphere;
    GLint mode;
};

class TexGen : public SceneBuild, public ::testing::WithParamInterface<TexGenCase> {};

// With 3 for both draws the result is the sphere map, so the sphere draw has to be applied after
// the eye draw. The S and T coordinates must agree.
TEST_P(TexGen, TheLaterDrawWins)
{
    ScriptedRandom random;
    ScriptRebuild(random, 4, GetParam().eye, GetParam().sphere);
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    GLint s = 0, t = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &s);
    glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &t);
    EXPECT_EQ(s, GetParam().mode);
    EXPECT_EQ(t, GetParam().mode);
}

// All four pairings of 0 and 3: a 0 leaves the mode as it was, starting from object linear, and a
// 3 switches it.
INSTANTIATE_TEST_SUITE_P(Draws, TexGen,
                         ::testing::Values(TexGenCase{0, 0, GL_OBJECT_LINEAR}, TexGenCase{3, 0, GL_EYE_LINEAR},
                                           TexGenCase{0, 3, GL_SPHERE_MAP}, TexGenCase{3, 3, GL_SPHERE_MAP}));

TEST_F(SceneBuild, DrawOrderOfARebuild)
{
    ScriptedRandom random;
    ScriptRebuild(random, 4, 0, 0);
    host.SetField(4, 4, {{1, 1, 1}});
    host.Prepare();
    std::vector<std::uint32_t> expected;
    for (int plane = 0; plane < 4; ++plane) {
        // The first 100 is a count, 50 stars with two draws each; the second is the range asked
        // for in each draw.
        expected.insert(expected.end(), 100, 100);
        expected.insert(expected.end(), {100, 100, 100});
    }
    expected.insert(expected.end(), {8, 10, 10});
    EXPECT_EQ(random.ranges, expected);
    // The star field stays, and so does the board of the game: the next rebuild draws nothing and shows the
    // same material, eternium's colours.
    const tglcolor ambient = host.view.BoardRoot->AmbientColor;
    EXPECT_EQ(ambient, (tglcolor{0.1f, 0.1f, 0.1f, 0.7f}));
    // Emptied so that the record covers the second rebuild alone.
    random.ranges.clear();
    host.Prepare();
    EXPECT_TRUE(random.ranges.empty());
    ASSERT_NE(host.view.BoardRoot, nullptr);
    EXPECT_EQ(dynamic_cast<tglTexture*>(host.view.BoardRoot), nullptr) << "no image";
    EXPECT_EQ(host.view.BoardRoot->AmbientColor, ambient);
    EXPECT_EQ(host.view.BoardRoot->MaterialShininess, 80);
    // A new game forgets it: the rebuild draws for the board, and its painted image is kept in turn.
    host.view.ForgetBoardLook(0);
    // The earlier script is used up, so the new board needs its own: 2 picks a painted material,
    // and the zeros feed the painting of its image. How many of them it takes is not checked.
    random.Then({2, 0, 0}).Repeat(0, 4 * 64 * 64);
    random.ranges.clear();
    host.Prepare();
    ASSERT_GE(random.ranges.size(), 3u);
    EXPECT_EQ(random.ranges.front(), 8u);
    const auto* silver = dynamic_cast<tglTexture*>(host.view.BoardRoot);
    ASSERT_NE(silver, nullptr) << "rusty silver";
    // Copied by value, because the next Prepare rebuilds the scene and the old board object may be
    // gone by the time the two are compared.
    const std::vector<std::uint8_t> pixels = silver->Pixels;
    const tglcolor specular = silver->SpecularColor;
    random.ranges.clear();
    host.Prepare();
    EXPECT_TRUE(random.ranges.empty());
    const auto* again = dynamic_cast<tglTexture*>(host.view.BoardRoot);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Pixels, pixels);
    EXPECT_EQ(again->SpecularColor, specular);
}

TEST_F(SceneBuild, NoGameGivesTheEmptyRootAndNoDraws)
{
    ScriptedRandom random;
    // Star draws only: without a game there is no board to choose a material for.
    random.Repeat(50, 4 * 103);
    host.SetField(5, 5, {{1, 1, 1}});
    host.engine.State = StateIdle;
    host.Prepare();
    ASSERT_TRUE(host.view.SceneRoot);
    EXPECT_EQ(CountChildren(host.view.SceneRoot.get()), 0);
    EXPECT_FALSE(host.view.BoardRoot);
    EXPECT_FLOAT_EQ(host.view.SceneRoot->Z, -11.0f);
    // Switching the stars off has to remove a field that already exists, not just keep a new one
    // from being made.
    host.stars = false;
    host.Prepare();
    EXPECT_FALSE(host.view.StarsRoot);
}

TEST_F(SceneBuild, TexturesOffGiveThePlainGreyBoard)
{
    ScriptedRandom random;
    random.Repeat(50, 4 * 103);
    host.view.TexturesOn = false;
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    // The script holds the star draws alone, so the plain board must get by without a material
    // draw or texture generation draws.
    EXPECT_EQ(random.Left(), 0u);
    tglenhcol* board = host.view.BoardRoot;
    ASSERT_TRUE(board);
    EXPECT_FLOAT_EQ(board->MaterialShininess, 100);
    EXPECT_EQ(board->AmbientColor, (tglcolor{0.6f, 0.6f, 0.6f, 0.7f}));
    EXPECT_EQ(board->DiffuseColor, (tglcolor{0.7f, 0.7f, 0.8f, 0.6f}));
    EXPECT_EQ(board->SpecularColor, (tglcolor{0.3f, 0.3f, 0.3f, 0.6f}));
}

TEST_F(SceneBuild, TheTextureFileMakesTheBoard)
{
    ScriptedRandom random;
    // A board draw of 0 selects the material that loads its image from a file.
    ScriptRebuild(random, 0, 0, 0);
    host.texture = KUVEK_DATA_DIR "/drops.teX";
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    EXPECT_EQ(random.Left(), 0u);
    tglenhcol* board = host.view.BoardRoot;
    ASSERT_TRUE(dynamic_cast<tglTexLoader*>(board));
    EXPECT_EQ(board->AmbientColor, (tglcolor{0.8f, 0.8f, 0.8f, 0.7f}));
    EXPECT_EQ(board->DiffuseColor, (tglcolor{0.7f, 0.7f, 0.8f, 0.6f}));
}

TEST_F(SceneBuild, AMissingTextureFileStillBuildsTheBoard)
{
    ScriptedRandom random;
    random.Repeat(50, 4 * (100 + 3));
    // The marble in its place paints its image from Random.
    random.Then(0).Repeat(1, 100000);
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    ASSERT_TRUE(dynamic_cast<tglFunnyMarble*>(host.view.BoardRoot));
    ASSERT_GE(random.ranges.size(), 2u);
    // Looking from the end of the record avoids counting the painting draws: the two texture
    // generation draws come after the image is painted.
    EXPECT_EQ(random.ranges[random.ranges.size() - 1], 10u);
    EXPECT_EQ(random.ranges[random.ranges.size() - 2], 10u);
    EXPECT_EQ(CountChildren(host.view.BoardRoot), 9 + 1);
    EXPECT_FLOAT_EQ(host.view.BoardRoot->AmbientColor[3], 0.7f);
    EXPECT_FLOAT_EQ(host.view.BoardRoot->DiffuseColor[3], 0.6f);
    EXPECT_FLOAT_EQ(host.view.BoardRoot->SpecularColor[3], 0.6f);
}

TEST_F(SceneBuild, ABoardThatDiesTakesItsPointerAlong)
{
    host.view.TexturesOn = false;
    host.stars = false;
    host.SetField(3, 3, {{1, 1, 1}});
    host.Redraw();
    ASSERT_TRUE(host.view.BoardRoot);
    // Marking the board is not enough by itself; the Redraw that follows removes it from the
    // scene, and its watcher then clears BoardRoot.
    host.view.BoardRoot->Dying = true;
    host.Redraw();
    EXPECT_FALSE(host.view.BoardRoot);
    EXPECT_FALSE(host.view.SceneRoot->Find(BoardId));
    // Hover and the handlers that use the board find none and go on.
    host.view.GLPanel1MouseMove(false, 50, 50);
    // There is nothing to compare after these calls: the test passes if they return with BoardRoot
    // null.
    host.board.Select3D(1, 1);
    host.board.Winner3D(1);
    host.Redraw();
}

TEST_F(SceneBuild, TheLinesSceneRootIsTiltedAndEmptyWithoutItsPresenter)
{
    ScriptedRandom random;
    random.Repeat(50, 4 * 103);
    host.SetField(5, 5, {{1, 1, 1}});
    host.view.SceneKind = 1;
    host.Prepare();
    tglobj* root = host.view.SceneRoot.get();
    ASSERT_TRUE(root);
    EXPECT_FLOAT_EQ(root->Z, -18.0f);
    EXPECT_FLOAT_EQ(root->AngleX, -25.0f);
    EXPECT_FLOAT_EQ(host.view.ViewAngleX, -25.0f);
    EXPECT_FALSE(root->Children->Head);
    // This scene kind reports a width of 9 although the field set above has five columns.
    EXPECT_EQ(host.view.BoardWidth(), 9);
}

TEST_F(SceneBuild, NoContextMeansNoGLWork)
{
    host.hasContext = false;
    host.SetField(3, 3, {{1, 1, 1}});
    host.Prepare();
    // The same handler changes the blend state when a context exists, so it is a second way by
    // which GL calls could slip through.
    host.view.CheckBox8Click(false);
    EXPECT_FALSE(host.view.SceneRoot);
    EXPECT_FALSE(host.view.StarsRoot);
    host.hasContext = true;
}

TEST_F(SceneBuild, GLInitSetsTheFixedState)
{
    // Set before the initialisation, which reads it to decide whether blending starts enabled; the
    // click at the end then turns it on directly.
    host.transparency = false;
    host.view.GLPanel1GLInit();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(ResetSpecular);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 3);
    GLfloat diffuse[4] = {};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], 0.4f);
    host.view.CheckBox8Click(true);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

} // namespace

namespace {

// Members are destroyed in reverse order, so the host goes before the random source declared above
// it.
class Comets : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.view.TexturesOn = false;
        host.SetField(3, 3, {{1, 1, 1}});
        random.Repeat(50, 4 * (100 + 3));
        // Comets stay off for the first Redraw, which uses up the star draws; clearing the record
        // afterwards makes the comet's first draw its first entry.
        host.view.CometsOn = false;
        host.Redraw();
        host.view.CometsOn = true;
        random.ranges.clear();
    }
    ScriptedRandom random;
    FakeHost host;
};

TEST_F(Comets, DrawOrderOfANewComet)
{
    // The leading 3 out of 50 is what launches a comet. The long run of zeros serves whatever is
    // drawn after the fifteen listed numbers, so only that many ranges are compared.
    random.Then({3, 4, 20, 0, 10, 20, 30, 13, 2, 0, 5, 3, 40, 50, 60}).Repeat(0, 1 << 20);
    host.Redraw();
    const std::vector<std::uint32_t> expected{50, 10, 30, 30, 100, 100, 100, 20, 3, 3, 40, 5, 100, 100, 100};
    ASSERT_GE(random.ranges.size(), expected.size());
    EXPECT_EQ(std::vector<std::uint32_t>(random.ranges.begin(), random.ranges.begin() + expected.size()), expected);
    auto* comet = dynamic_cast<tglExpComet*>(host.view.StarsRoot->Find(4000));
    ASSERT_TRUE(comet);
    // The draws 20 and 0 out of 30 are shifted down by 15 to centre them, giving 5 and -15.
    EXPECT_FLOAT_EQ(comet->StartPose[0], 5);
    EXPECT_FLOAT_EQ(comet->StartPose[1], -15);
    EXPECT_EQ(comet->Color, (tglcolor{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_FLOAT_EQ(comet->AngleY, 180);
    // Draws of 2 and 0 out of 3 become sideways speeds 1 and -1, and 5 out of 40 becomes a forward
    // speed of 20.
    EXPECT_EQ(comet->Delta, (tglpose{1, -1, 20, 0, 0, 0}));
    // Duration is held in days, hence the conversion. The way to go is 63.4 units, which at speed
    // 20 takes 3.17 seconds.
    EXPECT_NEAR(comet->Duration * SecondsPerDay, (-6.6 + 90 - 15 - 5) / 20, 1e-6);
    EXPECT_TRUE(comet->Find(5)) << "the colour cycler rides on the comet";
}

TEST_F(Comets, NoneWithoutTheThree)
{
    // Any number but 3 would do; the frame asks once and then stops.
    random.Then(7);
    host.Redraw();
    EXPECT_EQ(random.ranges, (std::vector<std::uint32_t>{50}));
    EXPECT_FALSE(host.view.StarsRoot->Find(4000));
}

TEST_F(Comets, AtMostTwenty)
{
    // Plain objects under the ids 4000 to 4019 stand in for twenty comets, and the container takes
    // ownership of them.
    for (std::int16_t id = 4000; id < 4020; ++id)
        host.view.StarsRoot->AddOwned(new tglobj(id, 0, 0, 0));
    // The draw is a winning one, so it is the full sky that prevents the comet, and no further
    // numbers are drawn.
    random.Then(3);
    host.Redraw();
    EXPECT_EQ(random.ranges, (std::vector<std::uint32_t>{50}));
    EXPECT_FALSE(host.view.StarsRoot->Find(4020));
}

TEST_F(Comets, NoneWhenSwitchedOff)
{
    host.view.CheckBox10Click(false);
    host.Redraw();
    // Switched off, not even the launch draw out of 50 is made.
    EXPECT_TRUE(random.ranges.empty());
}

} // namespace
