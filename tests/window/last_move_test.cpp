/*
 * Plays moves with clicks on the flat board and reads pixels of its image to see which cells carry
 * the last move's frame. Start builds a window for two humans with the frame switched on or off,
 * Play clicks a move's source and target, and Framed and FramedCells judge the picture. Where a
 * whole-field count of two goes with a check of both cells, a frame left anywhere else fails the
 * test. The fixture's window is replaced whenever Start runs, so state from an earlier window
 * reaches a later one only through the store.
 */
#include <window_fixture.h>

namespace {

// True when the cell shows the thin frame in the colour: its top, left, right and bottom edges just inside.
bool Framed(const QImage& board, int s, int c, int r, std::uint32_t colour)
{
    // Columns and rows count from 1: with cells of 40 pixels, cell 3,3 starts at 80,80 and is
    // sampled at x 81 and 117 along its middle row.
    const int x0 = (c - 1) * s, y0 = (r - 1) * s;
    const QRgb want = Rgb(colour);
    return Pixel(board, x0 + s / 2, y0 + 1) == want && Pixel(board, x0 + 1, y0 + s / 2) == want &&
           Pixel(board, x0 + s - 3, y0 + s / 2) == want && Pixel(board, x0 + s / 2, y0 + s - 3) == want;
}

int FramedCells(const TForm1& form, std::uint32_t colour)
{
    // A bool adds 0 or 1, so n is the number of cells whose four sampled pixels all match.
    int n = 0;
    for (int c = 1; c <= form.Engine->FieldWidth; ++c)
        for (int r = 1; r <= form.Engine->FieldHeight; ++r)
            n += Framed(Child<TImage>(form, "Image1")->Canvas(), form.CellSize, c, r, colour);
    return n;
}

class LastMove : public WindowTest {
protected:
    void Start(bool show)
    {
        form = MakeForm();
        GameSetup two;
        // Players count from 1, so slot 0 holds a filler; 1 is Red and 2 is Blue here.
        two.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone};
        form->Pages()->setCurrentWidget(form->Page(2));
        Child<QCheckBox>(*form, "ShowLastMoveBox")->setChecked(show);
        Apply(*form, two);
        NewGame(*form);
    }
    void Play(const Move& m)
    {
        ClickCell(*form, m.Col, m.Row);
        ClickCell(*form, m.ToCol, m.ToRow);
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(LastMove, TheTwoCellsOfTheLastMoveAreFramedInTheMoversColourUntilTheNextMove)
{
    Start(true);
    // Bound once and read after each move, so the checks depend on the reference following the
    // repaints.
    const QImage& board = Child<TImage>(*form, "Image1")->Canvas();
    const std::uint32_t red = form->Look.Colors[1], blue = form->Look.Colors[2];
    EXPECT_EQ(FramedCells(*form, red) + FramedCells(*form, blue), 0) << "nothing before the first move";

    const Move first{1, 1, 3, 3}; // a jump: source and target both framed
    Play(first);
    // Stops here if the clicks made no move, as the pixel checks below would then mean nothing.
    ASSERT_EQ(form->Engine->Owner(3, 3), 1);
    EXPECT_TRUE(Framed(board, form->CellSize, 1, 1, red));
    EXPECT_TRUE(Framed(board, form->CellSize, 3, 3, red));
    EXPECT_EQ(FramedCells(*form, red), 2);

    // A step to a neighbour, by -1,1, keeps its source chip, yet both cells are framed as for a
    // jump.
    const Move second{5, 1, 4, 2};
    Play(second);
    EXPECT_EQ(FramedCells(*form, red), 0) << "the frame goes with the next move";
    EXPECT_TRUE(Framed(board, form->CellSize, 5, 1, blue));
    EXPECT_TRUE(Framed(board, form->CellSize, 4, 2, blue));

    // A selection redraws the board; the last move stays framed.
    ClickCell(*form, 3, 3);
    ClickCell(*form, 3, 3);
    EXPECT_TRUE(Framed(board, form->CellSize, 4, 2, blue));

    Child<QPushButton>(*form, "Button1")->click();
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitFrom; }));
    EXPECT_EQ(FramedCells(*form, blue), 0) << "a new game starts without one";
}

TEST_F(LastMove, OffOnTheSettingsTabNoFrameIsDrawnAndTheChoiceIsStored)
{
    Start(false);
    Play({1, 1, 3, 3});
    ASSERT_EQ(form->Engine->Owner(3, 3), 1);
    EXPECT_EQ(FramedCells(*form, form->Look.Colors[1]), 0);
    form->Pages()->setCurrentWidget(form->Page(2));
    EXPECT_FALSE(Child<QCheckBox>(*form, "ShowLastMoveBox")->isChecked());
    Child<QPushButton>(*form, "Button14")->click();
    EXPECT_TRUE(ReadStore().contains("showlastmove=0")) << ReadStore().toStdString();
    // The first window goes before the second is made, so the unticked box can come only from the
    // store.
    form.reset();
    auto again = MakeForm();
    EXPECT_FALSE(again->ShowLastMove);
    again->Pages()->setCurrentWidget(again->Page(2));
    EXPECT_FALSE(Child<QCheckBox>(*again, "ShowLastMoveBox")->isChecked());
}

TEST_F(LastMove, OnByDefault)
{
    auto fresh = MakeForm();
    EXPECT_TRUE(fresh->ShowLastMove);
    EXPECT_TRUE(Child<QCheckBox>(*fresh, "ShowLastMoveBox")->isChecked());
}

TEST_F(LastMove, AComputersMoveIsFramedOnceCarriedOut)
{
    form = MakeForm();
    GameSetup setup; // Red human, Blue computer, delay on: the move waits for a click
    setup.Delay = true;
    setup.Level = 1;
    Apply(*form, setup);
    NewGame(*form);
    ClickCell(*form, 1, 1);
    ClickCell(*form, 2, 2);
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateShowingMove; }));
    const std::uint32_t blue = form->Look.Colors[2];
    EXPECT_EQ(FramedCells(*form, blue), 0) << "announced, not yet made";
    // Read while the move is only announced: a source of 5,1 with offset -1,1 gives the target
    // 4,2.
    const int fromCol = form->Engine->SelCol, fromRow = form->Engine->SelRow;
    const int toCol = fromCol + form->Engine->MoveDX, toRow = fromRow + form->Engine->MoveDY;
    // This is the click the delay waits for; it carries out Blue's move.
    ClickCell(*form, 3, 3);
    ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitFrom; }));
    const QImage& board = Child<TImage>(*form, "Image1")->Canvas();
    EXPECT_TRUE(Framed(board, form->CellSize, fromCol, fromRow, blue));
    EXPECT_TRUE(Framed(board, form->CellSize, toCol, toRow, blue));
}

} // namespace
