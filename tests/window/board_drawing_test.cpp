#include <window_fixture.h>

namespace {

// The pixels of one drawn cell that no chip covers: white top-left edge, black right and bottom
// edges, silver inside the corner, background in the one-pixel gap to the next cell.
void ExpectCellFrame(const QImage& board, int s, int c, int r)
{
    // Cells count from one: with s = 33, cell 2,3 starts at x = 33, y = 66.
    const int x0 = (c - 1) * s, y0 = (r - 1) * s;
    SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
    EXPECT_EQ(Pixel(board, x0, y0), Rgb(White));
    // With s = 33 the white edge runs to offset 30, the black one lies at 31 and the gap at 32.
    // Checking the last white pixel catches an edge one pixel too short.
    EXPECT_EQ(Pixel(board, x0 + s - 3, y0), Rgb(White));
    EXPECT_EQ(Pixel(board, x0, y0 + s - 3), Rgb(White));
    EXPECT_EQ(Pixel(board, x0 + s - 2, y0 + s / 2), Rgb(Black));
    EXPECT_EQ(Pixel(board, x0 + s / 2, y0 + s - 2), Rgb(Black));
    EXPECT_EQ(Pixel(board, x0 + s - 2, y0 + s - 2), Rgb(Black));
    EXPECT_EQ(Pixel(board, x0 + 1, y0 + 1), Rgb(Silver));
    // The black right edge does not reach the top row, so this corner shows the background.
    EXPECT_EQ(Pixel(board, x0 + s - 2, y0), Rgb(ButtonFace));
    EXPECT_EQ(Pixel(board, x0 + s - 1, y0 + s / 2), Rgb(ButtonFace));
    EXPECT_EQ(Pixel(board, x0 + s / 2, y0 + s - 1), Rgb(ButtonFace));
}

enum class Mark { None, Clone, Jump };

Mark MarkAt(const QImage& board, int s, int c, int r)
{
    const int x0 = (c - 1) * s, y0 = (r - 1) * s;
    // A marked target has background in its corner and black one pixel further in. An ordinary
    // cell has a white corner and fails the first test.
    if (Pixel(board, x0, y0) != Rgb(ButtonFace) || Pixel(board, x0 + 1, y0 + 1) != Rgb(Black))
        return Mark::None;
    const QRgb inside = Pixel(board, x0 + s / 2, y0 + s / 2);
    return inside == Rgb(Silver) ? Mark::Clone : inside == Rgb(Grey) ? Mark::Jump : Mark::None;
}

} // namespace

TEST_F(WindowTest, AFiveByFiveGameFillsTheBoardsRoomCentred)
{
    // The cells alone; with "Coordinates" (board_labels_test) they leave the labels' margin.
    WriteStore("[settings]\ncoordinates=0\n");
    auto form = MakeForm();
    NewGame(*form);
    // The room is the design's 365 x 297; five rows of 59 are the most that fit.
    const int s = form->CellSize;
    ASSERT_EQ(s, 59);
    EXPECT_EQ(Child<TImage>(*form, "Image1")->Area(), QRect(0, 0, 365, 297));
    EXPECT_EQ(Child<TImage>(*form, "Image1")->geometry(), QRect(35, 1, 295, 295));
    const QImage& board = Child<TImage>(*form, "Image1")->Canvas();
    ASSERT_EQ(board.size(), QSize(5 * s, 5 * s));

    const TGkuvek& e = *form->Engine;
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r) {
            ExpectCellFrame(board, s, c, r);
            const int owner = e.Owner(c, r);
            const QRgb centre = Pixel(board, (c - 1) * s + s / 2, (r - 1) * s + s / 2);
            EXPECT_EQ(centre, owner ? Rgb(form->Look.Colors[owner]) : Rgb(Silver)) << c << "," << r;
        }
    EXPECT_EQ(e.Owner(1, 1), 1);
    EXPECT_EQ(e.Owner(5, 1), 2);
    // What the control shows is its canvas.
    EXPECT_EQ(Child<TImage>(*form, "Image1")->grab().toImage().convertToFormat(QImage::Format_RGB32), board);
}

TEST_F(WindowTest, ACornerChipMarksThreeSilverAndFiveGreyTargets)
{
    auto form = MakeForm();
    NewGame(*form);
    ClickCell(*form, 1, 1);
    ASSERT_EQ(form->Engine->State, StateAwaitTo);
    const QImage& board = Child<TImage>(*form, "Image1")->Canvas();
    int clones = 0, jumps = 0;
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r) {
            const Mark mark = MarkAt(board, form->CellSize, c, r);
            const int far = std::max(c - 1, r - 1);
            EXPECT_EQ(mark, far == 0 || far > 2 || form->Engine->Owner(c, r) ? Mark::None
                            : far == 1                                       ? Mark::Clone
                                                                             : Mark::Jump)
                << c << "," << r;
            clones += mark == Mark::Clone;
            jumps += mark == Mark::Jump;
        }
    EXPECT_EQ(clones, 3);
    EXPECT_EQ(jumps, 5);
    // The selected chip is raised: its cell is drawn anew under it.
    EXPECT_EQ(Pixel(board, 0, 0), Rgb(White));
    EXPECT_EQ(Pixel(board, form->CellSize / 2, form->CellSize / 2), Rgb(form->Look.Colors[1]));

    // Clicking it again puts it down and the marks go.
    ClickCell(*form, 1, 1);
    EXPECT_EQ(form->Engine->State, StateAwaitFrom);
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(MarkAt(Child<TImage>(*form, "Image1")->Canvas(), form->CellSize, c, r), Mark::None);
}

TEST_F(WindowTest, ADrawShowsTheNeutralDisc)
{
    auto form = MakeForm();
    // A 2 x 2 field is full at the start: a draw at once.
    Apply(*form, {.Width = 2, .Height = 2, .Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    QStringList statuses;
    auto original = form->Engine->OnStatus;
    form->Engine->OnStatus = [&, original](TGkuvek* sender) {
        original(sender);
        statuses << Child<QLineEdit>(*form, "edit3")->text();
    };
    NewGame(*form);
    EXPECT_TRUE(statuses.contains(QStringLiteral("No winner."))) << statuses.join(u'|').toStdString();
    EXPECT_TRUE(Child<TGauge>(*form, "Gauge1")->isHidden());
    EXPECT_FALSE(Child<TShape>(*form, "Shape1")->isHidden());
    EXPECT_EQ(Child<TShape>(*form, "Shape1")->BrushColor(), DrawIndicatorColor);
    for (int p = 1; p <= MaxPlayers; ++p)
        EXPECT_NE(Child<TShape>(*form, "Shape1")->BrushColor(), form->Look.Colors[p]);
    EXPECT_EQ(Child<QLineEdit>(*form, "Edit6")->text(), QStringLiteral("0"));
    EXPECT_EQ(Child<QLineEdit>(*form, "Edit7")->text(), QStringLiteral("0"));
}

TEST(Gauge, APieWithoutABorder)
{
    TGauge gauge;
    gauge.resize(49, 49);
    QPalette face = gauge.palette();
    // The surroundings get the button face colour, so the brightness check below can cover the
    // whole image, corners included.
    face.setColor(QPalette::Window, RgbColor(ButtonFace));
    gauge.setPalette(face);
    gauge.setAutoFillBackground(true);
    gauge.SetBackColor(White);
    gauge.SetForeColor(0x0000FF);
    gauge.SetRange(0, 4);
    // Empty, nothing darker than the white disc on the button face is drawn, not even at the rim.
    const QImage empty = gauge.grab().toImage();
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            ASSERT_GE(qGray(empty.pixel(x, y)), 0xEE) << x << "," << y;
    EXPECT_EQ(Pixel(empty, 24, 24), Rgb(White));
    // A quarter fills the top-right quarter, clockwise from twelve o'clock.
    gauge.SetProgress(1);
    const QImage quarter = gauge.grab().toImage();
    EXPECT_EQ(Pixel(quarter, 36, 12), Rgb(0x0000FF));
    EXPECT_EQ(Pixel(quarter, 12, 12), Rgb(White));
}
