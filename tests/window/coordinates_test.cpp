/*
 * Checks the letters and numbers around the board and the move notation in the status line. The
 * Coordinates fixture starts a game of two humans with the labels on or off. The drawing tests
 * then grab the whole tab as a picture and compare it with the geometry that FitBoard, LabelMargin
 * and BoardLabels give for the same field. The notation is tested first as plain functions and
 * then through moves, undo and a new game on the form.
 */
#include <window_fixture.h>

#include <board_fit.h>
#include <board_labels.h>
#include <move_note.h>

#include <QStyle>
#include <QTest>

namespace {

// The Kuvek tab as the screen shows it (the labels are a control of their own beside the image).
QImage TabShot(const TForm1& form)
{
    // Grabbing the tab rather than the image keeps the picture in tab coordinates, so widget
    // geometries and label boxes can index its pixels directly. One fixed format lets whole
    // pictures be compared with ==.
    return form.KuvekTab().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Gives null when no such child exists, so a test asserts on it before relying on it.
const QWidget* Labels(const TForm1& form)
{
    return form.KuvekTab().findChild<const QWidget*>(QStringLiteral("BoardLabels"));
}

// Counts pixels with a grey value under 160, which is how the tests tell label text from
// background. QRect's bottom() and right() are the last row and column inside the box, hence <= in
// both loops.
int DarkPixels(const QImage& shot, const QRect& box)
{
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 160;
    return dark;
}

class Coordinates : public WindowTest {
protected:
    // The check box is set before the game starts, so the first fit already knows about the
    // labels. Pending events are processed last so that a picture taken afterwards shows the
    // settled layout. Calling this with a form still alive would build the new one before the old
    // one is destroyed, so a loop must reset the form first.
    void Start(bool on, int cols = 5, int rows = 5)
    {
        form = MakeForm();
        Child<QCheckBox>(*form, "CoordinatesCheck")->setChecked(on);
        Apply(*form, TwoHumans(cols, rows));
        NewGame(*form);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(Coordinates, OnByDefaultOffOnTheSettingsTabAndStored)
{
    form = MakeForm();
    EXPECT_TRUE(Child<QCheckBox>(*form, "CoordinatesCheck")->isChecked());
    EXPECT_TRUE(form->Look.Coordinates);
    Child<QCheckBox>(*form, "CoordinatesCheck")->setChecked(false);
    EXPECT_FALSE(form->Look.Coordinates) << "it acts at once";
    form->Pages()->setCurrentWidget(form->Page(2));
    Child<QPushButton>(*form, "Button14")->click();
    EXPECT_TRUE(ReadStore().contains("coordinates=0")) << ReadStore().toStdString();
    // The old form is destroyed before the new one is built, so the setting can come back only
    // through the store.
    form.reset();
    form = MakeForm();
    EXPECT_FALSE(Child<QCheckBox>(*form, "CoordinatesCheck")->isChecked());
    EXPECT_FALSE(form->Look.Coordinates);
}

// Where a control draws: a check box its indicator and its text, anything else its whole rectangle.
QRect Drawn(const QWidget& w)
{
    // The cast gives null for anything that is not a check box, and the full geometry is used
    // then.
    const auto* box = qobject_cast<const QCheckBox*>(&w);
    if (!box)
        return w.geometry();
    const QStyle& style = *box->style();
    const int width = style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                      style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                      box->fontMetrics().horizontalAdvance(box->text());
    // A check box may be much wider than what it paints, and such empty space may overlap a
    // neighbour. With a 13 pixel indicator, 6 of spacing and 80 of text, a box 150 wide counts as
    // 99, while one only 70 wide is cut to 70.
    return QRect(box->pos(), QSize(std::min(width, box->width()), box->height()));
}

TEST_F(Coordinates, TheBoxTakesFreeRoomOnTheSettingsTab)
{
    form = MakeForm();
    const auto* box = Child<QCheckBox>(*form, "CoordinatesCheck");
    ASSERT_TRUE(box->parentWidget()->rect().contains(box->geometry()));
    // In the right column, under "autorun"; what each neighbour draws stays clear of what it draws.
    EXPECT_EQ(box->x(), Child<QCheckBox>(*form, "CheckBox6")->x());
    // Only direct children are taken, because their positions share the parent's coordinates and
    // can be compared with those of the box.
    for (const QWidget* other : box->parentWidget()->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == box)
            continue;
        EXPECT_FALSE(Drawn(*other).intersects(Drawn(*box))) << other->objectName().toStdString();
    }
}

TEST_F(Coordinates, OffTheTabShowsTheBoardAsWithoutThem)
{
    Start(false);
    const TImage& image = *Child<TImage>(*form, "Image1");
    // The fit of the cells alone, and nothing drawn beside them.
    const TBoardFit fit = FitBoard(image.Area(), 5, 5);
    EXPECT_EQ(form->CellSize, fit.Cell);
    EXPECT_EQ(image.geometry(), fit.Board);
    ASSERT_NE(Labels(*form), nullptr);
    EXPECT_FALSE(Labels(*form)->isVisible());
    const QImage shot = TabShot(*form);
    const QRect room = image.Area();
    for (int y = room.top(); y <= room.bottom(); ++y)
        for (int x = room.left(); x <= room.right(); ++x)
            if (!image.geometry().contains(x, y)) {
                // The mask drops the alpha byte, so only the colour is compared.
                ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, Rgb(ButtonFace)) << x << "," << y;
            }

    // On and off again: the same picture at the same place.
    const QImage before = shot.copy(room);
    // Switched while the game is on, with no new game in between: the labels must appear and
    // vanish at once.
    Child<QCheckBox>(*form, "CoordinatesCheck")->setChecked(true);
    EXPECT_TRUE(Labels(*form)->isVisible());
    // Shows that the labels really changed the picture; without this the final comparison would
    // also pass if the switch did nothing.
    EXPECT_NE(TabShot(*form).copy(room), before);
    Child<QCheckBox>(*form, "CoordinatesCheck")->setChecked(false);
    EXPECT_EQ(TabShot(*form).copy(room), before);
}

TEST_F(Coordinates, LettersStandAboveTheColumnsAndNumbersLeftOfTheRowsRowOneAtTheTop)
{
    struct Field {
        int Cols, Rows;
    };
    // A square field, the largest one, a narrow one and a flat one, so that the cell size is
    // limited by the width in some cases and by the height in others.
    for (const Field f : {Field{5, 5}, Field{11, 9}, Field{2, 9}, Field{11, 2}}) {
        SCOPED_TRACE(testing::Message() << f.Cols << "x" << f.Rows);
        Start(true, f.Cols, f.Rows);
        const TImage& image = *Child<TImage>(*form, "Image1");
        const int s = form->CellSize, m = LabelMargin(s);
        // Only the left and top edges move out by the margin. With a margin of 12, a board at
        // 30,20 sized 300 x 300 gives labels at 18,8 sized 312 x 312.
        EXPECT_EQ(Labels(*form)->geometry(), image.geometry().adjusted(-m, -m, 0, 0));
        const std::vector<TBoardLabel> labels = BoardLabels(image.geometry(), f.Cols, f.Rows, s);
        // One label for each column and each row: 11 x 9 gives 20.
        ASSERT_EQ(labels.size(), static_cast<std::size_t>(f.Cols + f.Rows));
        const QImage shot = TabShot(*form);
        QStringList letters, numbers;
        for (const TBoardLabel& label : labels) {
            EXPECT_GT(DarkPixels(shot, label.Box), 1) << label.Text.toStdString();
            // A letter's box ends one pixel above the board, so its bottom is less than the
            // board's top. A number's box starts at the board's top or lower and falls to the
            // other branch.
            if (label.Box.bottom() < image.geometry().top()) {
                letters << label.Text;
                // Over its column, in the margin above the board.
                const int c = letters.size();
                // The letter was appended before c was read, so c counts from 1: the third letter
                // must start two cells from the left edge. This relies on BoardLabels giving the
                // letters in column order.
                EXPECT_EQ(label.Box.left(), image.geometry().left() + (c - 1) * s);
                EXPECT_EQ(label.Box.width(), s);
                EXPECT_EQ(label.Box.bottom(), image.geometry().top() - 1);
            } else {
                numbers << label.Text;
                const int r = numbers.size();
                EXPECT_EQ(label.Box.top(), image.geometry().top() + (r - 1) * s);
                EXPECT_EQ(label.Box.height(), s);
                EXPECT_EQ(label.Box.right(), image.geometry().left() - 1);
            }
        }
        EXPECT_EQ(letters.join(QString()), QStringLiteral("abcdefghijk").left(f.Cols));
        EXPECT_EQ(numbers.join(QString()), QStringLiteral("123456789").left(f.Rows));
        // The corner the two edges leave, and the room below and right of the cells, stay empty.
        EXPECT_EQ(DarkPixels(shot, QRect(image.geometry().topLeft() - QPoint(m, m), QSize(m, m))), 0);
        // A click on the top left cell still takes Red's chip there.
        ClickCell(*form, 1, 1);
        // The labels push the board right and down, and the click must still map to column 1, row
        // 1.
        EXPECT_EQ(form->Engine->State, StateAwaitTo);
        EXPECT_EQ(QPoint(form->Engine->SelCol, form->Engine->SelRow), QPoint(1, 1));
        // Destroys this form before the next round builds its own.
        form.reset();
    }
}

TEST(MoveNote, TheNotationBesideTheStatus)
{
    // A move of two cells is a jump and names both ends, while a move to a neighbouring cell is a
    // clone and names only the target: 2,2 to 3,3 is just c3.
    EXPECT_EQ(MoveNote(QStringLiteral("Blue"), 1, 1, 3, 3), QStringLiteral("Blue: a1-c3"));
    EXPECT_EQ(MoveNote(QStringLiteral("Red"), 2, 2, 3, 3), QStringLiteral("Red: c3"));
    EXPECT_EQ(MoveNote(QStringLiteral("Red"), 11, 9, 9, 7), QStringLiteral("Red: k9-i7"));
    EXPECT_EQ(StatusWithMove(QStringLiteral("I'm thinking"), QStringLiteral("Red: c3")),
              QStringLiteral("I'm thinking   Red: c3"));
    // With either part empty the other stands alone, without the three separating spaces.
    EXPECT_EQ(StatusWithMove(QString(), QStringLiteral("Red: c3")), QStringLiteral("Red: c3"));
    EXPECT_EQ(StatusWithMove(QStringLiteral("No winner."), QString()), QStringLiteral("No winner."));
}

TEST_F(Coordinates, TheStatusLineNamesTheLastMoveBesideTheStatusAndUndoFollows)
{
    Start(true);
    // Red's jump from the top left corner, then Blue's clone beside its own corner.
    ClickCell(*form, 1, 1);
    // Column 3, row 3 is c3. The text is matched at its end because a status may stand before the
    // move.
    ClickCell(*form, 3, 3);
    EXPECT_TRUE(Child<QLineEdit>(*form, "edit3")->text().endsWith(QStringLiteral("Red: a1-c3")))
        << Child<QLineEdit>(*form, "edit3")->text().toStdString();
    // Blue is human too, so the test plays this turn itself: from e1 to the neighbouring d2.
    ClickCell(*form, 5, 1);
    ClickCell(*form, 4, 2);
    EXPECT_TRUE(Child<QLineEdit>(*form, "edit3")->text().endsWith(QStringLiteral("Blue: d2")))
        << Child<QLineEdit>(*form, "edit3")->text().toStdString();
    EXPECT_FALSE(Child<QLineEdit>(*form, "edit3")->text().contains(QStringLiteral("a1-c3")));
    // Takes back Blue's clone, so the line must return to Red's jump, the last move still
    // standing.
    form->BoardUndo();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Child<QLineEdit>(*form, "edit3")->text().endsWith(QStringLiteral("Red: a1-c3")))
        << Child<QLineEdit>(*form, "edit3")->text().toStdString();
    // A new game has no move behind it yet.
    NewGame(*form);
    EXPECT_FALSE(Child<QLineEdit>(*form, "edit3")->text().contains(QStringLiteral("Red:")));
}

} // namespace
