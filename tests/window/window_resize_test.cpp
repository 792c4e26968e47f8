/*
 * Drives a real form through a range of window sizes and checks that the boards, controls, fonts,
 * stored size and help box follow. ScaleOf gives the one factor the layout is expected to apply;
 * PlacedGeometries and OwnFonts take snapshots that can be compared before and after a resize. The
 * tests take their baseline from a fresh form before the first ResizeTo, since later figures are
 * judged against that start-up layout. ExpectFittedBoard holds the rules for a board and serves
 * both the playing field and the field editor. Checks on a running game wait until the engine has
 * settled before reading its state.
 */
#include <window_fixture.h>

#include <board_keys.h>
#include <board_labels.h>
#include <form_layout.h>
#include <tglpanel.h>

#include <QApplication>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <map>

namespace {

// A large screen, so that the window can shrink from its start-up fit down to its minimum.
constexpr QSize LargeScreen{1920, 1200};

struct TSizeCase {
    QSize Size;
    const char* Name;
};
const TSizeCase Sizes[] = {
    {{800, 520}, "800x520"},   {{1600, 1050}, "1600x1050"}, {{640, 420}, "the minimum"},
    {{1920, 1170}, "a full width"}, {{1200, 430}, "wide and low"}, {{700, 1100}, "narrow and tall"},
};

// The smaller of the two ratios wins, so the whole layout fits in both directions. With a base of
// 1000 x 800, a form of 500 x 600 gives min(0.5, 0.75) = 0.5. The casts keep the division from
// truncating to whole numbers.
double ScaleOf(const TForm1& form)
{
    const QSize base = BaseLayoutSize(&form);
    return std::min(static_cast<double>(form.width()) / base.width(), static_cast<double>(form.height()) / base.height());
}

// Collects the widgets that carry the "kuvekPlaced" property, at any depth, with geometry relative
// to their own parent. The map is keyed by object name, so widgets sharing a name would leave one
// entry between them.
std::map<QString, QRect> PlacedGeometries(const TForm1& form)
{
    std::map<QString, QRect> placed;
    for (const QWidget* w : form.findChildren<QWidget*>())
        if (w->property("kuvekPlaced").toBool())
            placed[w->objectName()] = w->geometry();
    return placed;
}

// WA_SetFont is set on a widget that was given a font of its own; those that merely inherit one
// are left out, as are unnamed widgets, which could not be told apart by key.
std::map<QString, int> OwnFonts(const TForm1& form)
{
    std::map<QString, int> fonts;
    for (const QWidget* w : form.findChildren<QWidget*>())
        if (w->testAttribute(Qt::WA_SetFont) && !w->objectName().isEmpty())
            fonts[w->objectName()] = w->font().pixelSize();
    return fonts;
}

} // namespace

class WindowResize : public WindowTest {
protected:
    std::unique_ptr<TForm1> LargeForm() { return MakeForm(OnScreen(LargeScreen)); }
    // Sets the screen alone; the other options keep their defaults.
    static TFormOptions OnScreen(QSize screen)
    {
        TFormOptions options;
        options.Screen = screen;
        return options;
    }

    // Qt holds the requested size within the form's minimum and maximum, so callers that depend on
    // the exact size check it afterwards. Events are processed here so that pending layout and
    // paint work is done before anything is measured.
    static void ResizeTo(TForm1& form, QSize size)
    {
        form.resize(size);
        QCoreApplication::processEvents();
    }

    // The board's room is the start-up room scaled as a whole; the cells are the largest whole size
    // that fits the field, with `labelled` beside the margin of the coordinates above and to the left, the
    // board (with that margin) centred in the room.
    static void ExpectFittedBoard(const TForm1& form, const TImage& board, QRect startRoom, int cols, int rows,
                                  bool labelled = false)
    {
        const double k = ScaleOf(form);
        const QRect room = board.Area();
        EXPECT_NEAR(room.width(), startRoom.width() * k, 2);
        EXPECT_NEAR(room.height(), startRoom.height() * k, 2);
        // Read after the resize, as the form changes it with the window.
        const int s = form.CellSize;
        // The margin depends on the cell size, so it has to be worked out anew for each size tried
        // below.
        auto margin = [labelled](int cell) { return labelled ? LabelMargin(cell) : 0; };
        EXPECT_LE(cols * s + margin(s), room.width());
        EXPECT_LE(rows * s + margin(s), room.height());
        // One pixel more per cell must overflow in at least one direction. In a room of 365 x 297
        // without labels, a 5 x 5 field takes cells of 59: 5 * 59 = 295 fits, while 5 * 60 = 300
        // exceeds 297.
        EXPECT_TRUE(cols * (s + 1) + margin(s + 1) > room.width() || rows * (s + 1) + margin(s + 1) > room.height())
            << "cells of " << s + 1 << " fit too";
        EXPECT_EQ(board.size(), QSize(cols * s, rows * s));
        // Grows the board's rectangle up and to the left by the margin; this block, not the bare
        // board, is what must sit in the middle. A pixel of slack allows for an odd remainder.
        const QRect block = board.geometry().adjusted(-margin(s), -margin(s), 0, 0);
        EXPECT_LE(std::abs(block.center().x() - room.center().x()), 1);
        EXPECT_LE(std::abs(block.center().y() - room.center().y()), 1);
        // The field editor's board has no coordinates.
        if (board.objectName() != QLatin1String("Image1"))
            return;
        const auto* labels = board.parentWidget()->findChild<const QWidget*>(QStringLiteral("BoardLabels"));
        ASSERT_NE(labels, nullptr);
        // A widget counts as visible only while its ancestors are shown too, so the board's page
        // must be the current one when labels are expected.
        EXPECT_EQ(labels->isVisible(), labelled);
        if (labelled) {
            EXPECT_EQ(labels->geometry(), block);
        }
    }
};

// Runs each field with and without coordinates through every size in Sizes, playing real clicks
// and keys, then checks the editor's board once per field.
TEST_F(WindowResize, ClicksKeysAndTheEditorHitTheirCellAtEverySizeAndField)
{
    auto form = LargeForm();
    // Taken before any resize: this is the room at scale 1 that the later rooms are compared with.
    const QRect startRoom = Child<TImage>(*form, "Image1")->Area();
    const QSize fields[] = {{5, 5}, {11, 9}, {3, 3}, {11, 2}, {2, 9}};
    for (const bool labelled : {false, true})
    for (const QSize field : fields) {
        const int cols = field.width(), rows = field.height();
        ResizeTo(*form, BaseLayoutSize(form.get()));
        // "Coordinates" acts at once: the board takes the labels' margin, or gives it back.
        Child<QCheckBox>(*form, "CoordinatesCheck")->setChecked(labelled);
        Apply(*form, TwoHumans(cols, rows));
        NewGame(*form);
        for (const TSizeCase& size : Sizes) {
            SCOPED_TRACE(testing::Message() << cols << "x" << rows << " at " << size.Name << (labelled ? ", labelled" : ""));
            ResizeTo(*form, size.Size);
            // A size cut down by the form's minimum would make the case test something else, so it
            // ends here.
            ASSERT_EQ(form->size(), size.Size);
            ExpectFittedBoard(*form, *Child<TImage>(*form, "Image1"), startRoom, cols, rows, labelled);
            const int s = form->CellSize;
            const TGkuvek& e = *form->Engine;

            // A click just inside a corner cell's top left plays there (a chip of the player to move is taken),
            // one on its last pixel too (the chip is put down again). QTest takes (0, 0) for the middle.
            int taken = 0;
            for (const QPoint corner : {QPoint(1, 1), QPoint(cols, 1), QPoint(1, rows), QPoint(cols, rows)}) {
                // Cells count from 1, pixels from 0. With cells of 59, corner (5, 1) starts at
                // (236, 0), so the two clicks land on (237, 1) and (294, 58).
                const QPoint origin((corner.x() - 1) * s, (corner.y() - 1) * s);
                // Noted before the click, while the engine still waits for a chip to be chosen.
                const bool own = e.Owner(corner.x(), corner.y()) == e.Current;
                QTest::mouseClick(Child<TImage>(*form, "Image1"), Qt::LeftButton, {}, origin + QPoint(1, 1));
                ASSERT_TRUE(PumpUntil([&] { return Settled(e); }));
                EXPECT_EQ(QPoint(form->KuvekTab().Keys()->Col(), form->KuvekTab().Keys()->Row()), corner);
                if (own) {
                    EXPECT_EQ(e.State, StateAwaitTo);
                    EXPECT_EQ(QPoint(e.SelCol, e.SelRow), corner);
                    // Taken, the chip is drawn raised in its cell at the new size.
                    EXPECT_EQ(Pixel(Child<TImage>(*form, "Image1")->Canvas(), origin.x() + s / 2, origin.y() + s / 2),
                              Rgb(form->Look.Colors[e.Current]));
                }
                QTest::mouseClick(Child<TImage>(*form, "Image1"), Qt::LeftButton, {}, origin + QPoint(s - 1, s - 1));
                ASSERT_TRUE(PumpUntil([&] { return Settled(e); }));
                EXPECT_EQ(QPoint(form->KuvekTab().Keys()->Col(), form->KuvekTab().Keys()->Row()), corner);
                EXPECT_EQ(e.State, StateAwaitFrom);
                taken += own;
            }
            // Without this, a field with no own chip in a corner would skip the checks on taking a
            // chip unnoticed.
            EXPECT_GT(taken, 0) << "the default field puts the first player in a corner";

            // The keys' frame covers the cell it stands on.
            Child<TImage>(*form, "Image1")->setFocus();
            // The last click left the keys on (cols, rows), so these presses show that they stay
            // at the far edge instead of wrapping or leaving the field.
            for (int k = 0; k < MaxColumns; ++k) {
                QTest::keyClick(Child<TImage>(*form, "Image1"), Qt::Key_Right);
                QTest::keyClick(Child<TImage>(*form, "Image1"), Qt::Key_Down);
            }
            EXPECT_EQ(QPoint(form->KuvekTab().Keys()->Col(), form->KuvekTab().Keys()->Row()), QPoint(cols, rows));
            EXPECT_EQ(form->KuvekTab().Keys()->Frame()->geometry(),
                      QRect(Child<TImage>(*form, "Image1")->pos() + QPoint((cols - 1) * s, (rows - 1) * s), QSize(s, s)));
        }

        // The field editor's cells at a size other than the start's.
        form->Pages()->setCurrentWidget(form->Page(3));
        ResizeTo(*form, {800, 520});
        // The start room of Image1 serves here as well, so both boards are held to rooms of the
        // same size. No labels are expected, whatever the checkbox says.
        ExpectFittedBoard(*form, *Child<TImage>(*form, "Image2"), startRoom, cols, rows);
        for (const QPoint corner : {QPoint(1, 1), QPoint(cols, 1), QPoint(1, rows), QPoint(cols, rows)}) {
            // A click toggles the cell: a filled one becomes 0, an empty one takes the pen's
            // value, so the old value decides what to expect.
            const std::uint8_t before = form->FieldEditor().Cells()(corner.x(), corner.y());
            ClickEditor(*form, corner.x(), corner.y());
            EXPECT_EQ(form->FieldEditor().Cells()(corner.x(), corner.y()), before != 0 ? 0 : form->FieldEditor().Pen())
                << corner.x() << "," << corner.y();
        }
        Child<QPushButton>(*form, "Button5")->click();
        // The next field is clicked on the first page's board, which must be showing again.
        form->Pages()->setCurrentWidget(form->Page(1));
    }
}

TEST_F(WindowResize, EveryResizeScalesFromTheStartUpLayoutWithoutDrift)
{
    auto form = LargeForm();
    const QSize start = form->size();
    const std::map<QString, QRect> placed = PlacedGeometries(*form);
    const std::map<QString, int> fonts = OwnFonts(*form);
    const int formFont = form->font().pixelSize();
    // Empty snapshots would compare equal and prove nothing.
    ASSERT_GT(placed.size(), 100u);

    // Half the start-up size: every control at half its place and size, fonts halved.
    ResizeTo(*form, start / 2);
    for (const auto& [name, g] : PlacedGeometries(*form)) {
        if (name == QLatin1String("Image1") || name == QLatin1String("Image2"))
            continue; // fitted to the field inside their room
        const QRect was = placed.at(name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_LE(std::abs(g.width() - was.width() / 2.0), 1);
        EXPECT_LE(std::abs(g.height() - was.height() / 2.0), 1);
    }
    EXPECT_NEAR(form->font().pixelSize(), formFont / 2.0, 1);
    EXPECT_NEAR(Child<QPushButton>(*form, "Button1")->font().pixelSize(), fonts.at(QStringLiteral("Button1")) / 2.0, 1);

    // Many odd sizes later, back at the start: exactly the start-up layout.
    for (const QSize size : {QSize(777, 501), QSize(1333, 1001), QSize(641, 421), QSize(1501, 733), QSize(903, 1111)})
        ResizeTo(*form, size);
    ResizeTo(*form, start);
    // Exact equality, without tolerance, is the point. Scaling from the previous size would pile
    // up rounding: a width of 101 halved to 50 and doubled again gives 100.
    EXPECT_EQ(PlacedGeometries(*form), placed);
    EXPECT_EQ(OwnFonts(*form), fonts);
    EXPECT_EQ(form->font().pixelSize(), formFont);
}

TEST_F(WindowResize, TheTabsScaleAsAWholeCentredAndThe3DPanelFillsItsPlace)
{
    auto form = LargeForm();
    const double startScale = 1.0;
    const QRect panel = Child<TGLPanel>(*form, "GLPanel1")->geometry(), button = Child<QPushButton>(*form, "Button11")->geometry();
    ResizeTo(*form, {1000, 420});
    const double k = ScaleOf(*form);
    ASSERT_LT(k, startScale);
    const QSize base = BaseLayoutSize(form.get());
    // The height limits the scale here, so the spare room is all in the width. With a base of 1775
    // x 1170, k is 420 / 1170 = 0.359, the layout is 637 wide and the shift is (1000 - 637) / 2 =
    // 181. That is why y below has no shift.
    const int shift = static_cast<int>(std::lround((form->width() - base.width() * k) / 2));
    EXPECT_GT(shift, 100) << "a wide window shares its spare width on both sides";
    for (const auto& [now, was] : {std::pair(Child<TGLPanel>(*form, "GLPanel1")->geometry(), panel), std::pair(Child<QPushButton>(*form, "Button11")->geometry(), button)}) {
        EXPECT_NEAR(now.x(), was.x() * k + shift, 1);
        EXPECT_NEAR(now.y(), was.y() * k, 1);
        EXPECT_NEAR(now.width(), was.width() * k, 1);
        EXPECT_NEAR(now.height(), was.height() * k, 1);
    }
    // Controls inside a box move with the box, not by the shift again.
    EXPECT_NEAR(Child<QLabel>(*form, "Label12")->x(), 8.0 * Child<QLabel>(*form, "Label12")->parentWidget()->width() / 241, 2);
}

TEST_F(WindowResize, TheWindowDoesNotShrinkBelowItsMinimum)
{
    auto form = LargeForm();
    EXPECT_EQ(form->minimumSize(), QSize(640, 420));
    // QWIDGETSIZE_MAX is Qt's default maximum, meaning no upper limit is set.
    EXPECT_EQ(form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    ResizeTo(*form, {300, 200});
    EXPECT_EQ(form->size(), QSize(640, 420));
    // A screen smaller than the minimum keeps its start-up fit as the least.
    auto small = MakeForm();
    EXPECT_EQ(small->minimumSize(), small->size());
}

TEST_F(WindowResize, TheSizeLeftIsTakenAgainAtTheNextStartWhenItFits)
{
    {
        auto form = LargeForm();
        const QSize start = form->size();
        form->close();
        EXPECT_FALSE(ReadStore().contains("[window]")) << "a window never resized leaves the store alone";
        auto again = LargeForm();
        EXPECT_EQ(again->size(), start);
        ResizeTo(*again, {800, 520});
        again->close();
    }
    EXPECT_TRUE(ReadStore().contains("width=800"));
    EXPECT_TRUE(ReadStore().contains("height=520"));
    std::map<QString, QRect> left;
    {
        auto form = LargeForm();
        EXPECT_EQ(form->size(), QSize(800, 520));
        left = PlacedGeometries(*form);
        // The same layout as a window resized to it.
        auto other = LargeForm();
        ResizeTo(*other, {800, 520});
        EXPECT_EQ(PlacedGeometries(*other), left);
        // Closed before the maximized form, so that form is the last of the two to close before
        // the store is read.
        other->close();
        form->showMaximized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(form->isMaximized());
        form->close();
    }
    EXPECT_TRUE(ReadStore().contains("maximized=1"));
    {
        // Built directly and not shown, so the state and size seen are those the constructor
        // restored from the store.
        TForm1 form({.Screen = LargeScreen, .DataDirs = {DataDir()}, .Frame = QMargins()});
        EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(form.size(), QSize(800, 520)) << "restored, it goes back to the size left";
    }
    // A size left on a larger screen gives way to the fit of this one.
    auto smaller = MakeForm(OnScreen({700, 500}));
    EXPECT_LE(smaller->width(), 700);
    // 470 is the screen's height of 500 less 30; the stored 800 x 520 would exceed the screen both
    // ways.
    EXPECT_LE(smaller->height(), 470);
}

TEST_F(WindowResize, TheHelpScrollsAndFitsTheScreen)
{
    auto form = MakeForm();
    const QRect room = form->screen()->availableGeometry();
    // On a taller screen the text might need no scrolling, and the scroll bar check below would
    // lose its ground.
    ASSERT_LT(room.height(), 975) << "a screen lower than the whole help";
    bool checked = false;
    // Queued before ShowRules, which does not return while the modal box is open; the timer fires
    // inside the box's own event loop. An ASSERT in the lambda leaves only the lambda, so the flag
    // tells the test that the box was really found.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        checked = true;
        EXPECT_LE(box->frameGeometry().height(), room.height());
        EXPECT_TRUE(box->text().contains(QStringLiteral("Kuvek")));
        auto* scroll = box->findChild<QScrollArea*>(QStringLiteral("HelpScroll"));
        ASSERT_NE(scroll, nullptr);
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the rest of the text is a scroll away";
        ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
        EXPECT_TRUE(box->geometry().contains(box->button(QMessageBox::Ok)->geometry().translated(box->pos()).center()));
    });
    form->ShowRules();
    EXPECT_TRUE(checked);
    const QStringList boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1);
}

TEST_F(WindowResize, AResizedBoardIsDrawnAfreshWithNothingOfTheOldPicture)
{
    auto form = LargeForm();
    Apply(*form, TwoHumans(11, 9));
    NewGame(*form);
    for (const TSizeCase& size : Sizes) {
        SCOPED_TRACE(size.Name);
        ResizeTo(*form, size.Size);
        // A deep copy, because the canvas itself is wiped and drawn again next.
        const QImage resized = Child<TImage>(*form, "Image1")->Canvas().copy();
        // Wiping first gives a reference picture with no trace of earlier sizes; a pixel the
        // resize left over from the old picture would then differ.
        Child<TImage>(*form, "Image1")->Canvas().fill(QColor::fromRgb(ButtonFace));
        form->Board2D->Redraw2D(form->Engine.get());
        EXPECT_EQ(resized, Child<TImage>(*form, "Image1")->Canvas());
    }
}
