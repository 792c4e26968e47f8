#include "presenter_probe.h"

#include <presenter3d.h>
#include <tform1.h>
#include <tglpanel.h>
#include <window_fixture.h>

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The pointer of the 3D board in the real window: an 11 x 9 board, turned by a drag of the right
// button, clicked where its chips show.
class PointerWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form = MakeForm();
        presenter = AttachPresenter(*form);
        GameSetup setup;
        setup.Width = 11;
        setup.Height = 9;
        Apply(*form, setup);
        form->Pages()->setCurrentWidget(form->Page(4));
        panel = Child<TGLPanel>(*form, "GLPanel1");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->GLWindow()));
        Child<QPushButton>(*form, "Button11")->click();
        ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitFrom && FlagsOf(*presenter).ClicksAllowed; }));
    }
    void TearDown() override
    {
        form.reset();
        WindowTest::TearDown();
    }

    void TurnBy(int pixels)
    {
        QWindow* w = panel->GLWindow();
        QTest::mousePress(w, Qt::RightButton, {}, {100, 300});
        QTest::mouseMove(w, {100 + pixels, 300});
        QTest::mouseRelease(w, Qt::RightButton, {}, {100 + pixels, 300});
        // A frame with the new angle.
        QTest::qWait(30);
    }
    void Click(QPoint at)
    {
        QTest::mousePress(panel->GLWindow(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(panel->GLWindow(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // The chips of the player to move, as (column, row).
    std::vector<std::pair<int, int>> OwnChips() const
    {
        const TGkuvek& e = *form->Engine;
        std::vector<std::pair<int, int>> chips;
        for (int c = 1; c <= e.FieldWidth; ++c)
            for (int r = 1; r <= e.FieldHeight; ++r)
                if (e.Owner(c, r) == e.Current)
                    chips.emplace_back(c, r);
        return chips;
    }

    std::unique_ptr<TForm1> form;
    T3DPresenter* presenter = nullptr;
    TGLPanel* panel = nullptr;
};

TEST_F(PointerWindow, AClickOnTheProjectedCentreOfAChipOnATurnedBoardTakesThatChip)
{
    TurnBy(30);
    ASSERT_FLOAT_EQ(ViewAngleY(*presenter), 30);
    const auto chips = OwnChips();
    ASSERT_FALSE(chips.empty());
    TGkuvek& e = *form->Engine;
    for (const auto& [c, r] : chips) {
        const PanelPoint at = ProjectedChip(*presenter, c, r);
        ASSERT_GE(at.X, 0);
        Click({at.X, at.Y});
        ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitTo; })) << c << "," << r;
        EXPECT_EQ(e.SelCol, c);
        EXPECT_EQ(e.SelRow, r);
        e.CancelSelection();
        ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitFrom; }));
    }
}

TEST_F(PointerWindow, AClickOnTheBlackBeyondTheBoardTakesNothing)
{
    TurnBy(30);
    TGkuvek& e = *form->Engine;
    // The corners of the panel lie beyond an 11 x 9 board, where the grid has its corner chips.
    for (const QPoint at : {QPoint(2, 2), QPoint(panel->width() - 3, 2), QPoint(2, panel->height() - 3),
                            QPoint(panel->width() - 3, panel->height() - 3)}) {
        Click(at);
        QTest::qWait(20);
        EXPECT_EQ(e.State, StateAwaitFrom) << at.x() << "," << at.y();
    }
}

TEST_F(PointerWindow, WithTheGridPointerTheCellOfThePanelsGridIsTaken)
{
    TurnBy(30);
    Child<QCheckBox>(*form, "GridPointerCheck")->setChecked(true);
    TGkuvek& e = *form->Engine;
    const auto chips = OwnChips();
    ASSERT_FALSE(chips.empty());
    const auto [c, r] = chips.front();
    // The middle of the chip's rectangle of the panel, whatever the turned board shows there.
    const int x = (2 * c - 1) * panel->width() / (2 * e.FieldWidth);
    const int y = panel->height() - (2 * r - 1) * panel->height() / (2 * e.FieldHeight);
    Click({x, y});
    ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitTo; }));
    EXPECT_EQ(e.SelCol, c);
    EXPECT_EQ(e.SelRow, r);
}

TEST_F(PointerWindow, TheTabGivesThePanelTheFocusAndItsKeysPlay)
{
    // The window's focus widget: the virtual display may leave the window itself inactive.
    ASSERT_TRUE(PumpUntil([&] { return form->focusWidget() == panel; }));
    TGkuvek& e = *form->Engine;
    const auto chips = OwnChips();
    ASSERT_FALSE(chips.empty());
    const auto [c, r] = chips.front();
    // The arrows walk the pulse to the chip; Space takes it, Escape puts it down.
    QTest::keyClick(panel, Qt::Key_Up);
    for (int guard = 0; guard < 12 && PickedCell(*presenter).X != c; ++guard)
        QTest::keyClick(panel, PickedCell(*presenter).X < c ? Qt::Key_Right : Qt::Key_Left);
    for (int guard = 0; guard < 12 && PickedCell(*presenter).Y != r; ++guard)
        QTest::keyClick(panel, PickedCell(*presenter).Y < r ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(PickedCell(*presenter).X, c);
    ASSERT_EQ(PickedCell(*presenter).Y, r);
    QTest::keyClick(panel, Qt::Key_Space);
    ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitTo; }));
    EXPECT_EQ(e.SelCol, c);
    QTest::keyClick(panel, Qt::Key_Escape);
    ASSERT_TRUE(PumpUntil([&] { return e.State == StateAwaitFrom; }));
    EXPECT_EQ(form->focusWidget(), panel) << "Space pressed no button";
}

} // namespace
