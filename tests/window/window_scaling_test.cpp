#include <window_fixture.h>

#include <cmath>

TEST_F(WindowTest, ValidResizeFitsTheWindowAndTheCellsToTheScreen)
{
    struct Case {
        QSize Screen;
        int Cell;
        int Width, Height;
    };
    // The design window is 631 x 416, the board's room 365 x 297: the 5 x 5 field of a first start gets
    // cells of 59 there.
    const Case cases[] = {
        {{631, 446}, 59, 631, 416},
        {{568, 1000}, 53, 568, 374},  // a screen 10% narrower
        {{1262, 1000}, 118, 1262, 832},
        {{1262, 600}, 81, 865, 570},  // wide but low: the height decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Screen.width() << "x" << c.Screen.height());
        // The fit of the cells alone, without the margin of "Coordinates".
        WriteStore("[settings]\ncoordinates=0\n");
        // Before it is shown the window has no frame yet, as at start-up.
        TForm1 form({.Screen = c.Screen, .DataDirs = {DataDir()}});
        EXPECT_EQ(form.CellSize, c.Cell);
        EXPECT_NEAR(form.frameGeometry().width(), c.Width, 1);
        EXPECT_NEAR(form.frameGeometry().height(), c.Height, 1);
        EXPECT_EQ(Child<QLineEdit>(form, "edit3")->text(),
                  QStringLiteral("%1X%2").arg(form.frameGeometry().width()).arg(form.frameGeometry().height()));
        // The board image and the fonts grow with the window.
        EXPECT_NEAR(Child<TImage>(form, "Image1")->Area().width(), 365.0 * form.width() / 631, 3);
        EXPECT_EQ(Child<TImage>(form, "Image1")->size(), QSize(5 * c.Cell, 5 * c.Cell));
        EXPECT_NEAR(form.font().pixelSize(), 11.0 * form.width() / 631, 1);

        // Shown, the window has a frame; "valid resize" fits that in too.
        form.show();
        ASSERT_TRUE(PumpUntil([&] { return form.isVisible(); }));
        Child<QPushButton>(form, "Button9")->click();
        const QSize outer = form.frameGeometry().size();
        // Each step scales the client area by the ratio of the outer sizes, so at most the frame sticks out.
        EXPECT_LE(form.width(), c.Screen.width());
        EXPECT_LE(form.height(), std::max(c.Screen.height() - 30, c.Height));
        EXPECT_NEAR(form.CellSize, c.Cell * static_cast<double>(form.width()) / c.Width, 2);
        EXPECT_EQ(form.CellSize, std::min(Child<TImage>(form, "Image1")->Area().width(), Child<TImage>(form, "Image1")->Area().height()) / 5);
        EXPECT_EQ(Child<QLineEdit>(form, "edit3")->text(), QStringLiteral("%1X%2").arg(outer.width()).arg(outer.height()));
    }
}

TEST_F(WindowTest, OnceFramedTheWindowIsFittedAgainWithItsFrame)
{
    const QSize screen{1366, 768};
    const QMargins frame{4, 30, 4, 4};
    WriteStore("[settings]\ncoordinates=0\n");
    TForm1 form({.Screen = screen, .DataDirs = {DataDir()}, .Frame = frame});
    // Fitted unframed, the title bar would push the outer window past the screen's bottom.
    EXPECT_EQ(form.OuterSize(), form.size());
    EXPECT_GT(form.height() + frame.top() + frame.bottom(), screen.height());
    const QString unframed = Child<QLineEdit>(form, "edit3")->text();

    form.show();
    ASSERT_TRUE(PumpUntil([&] { return Child<QLineEdit>(form, "edit3")->text() != unframed; }, 2000));
    const QSize outer = form.OuterSize();
    EXPECT_EQ(outer, form.size().grownBy(frame));
    EXPECT_EQ(Child<QLineEdit>(form, "edit3")->text(), QStringLiteral("%1X%2").arg(outer.width()).arg(outer.height()));
    EXPECT_LE(outer.width(), screen.width());
    EXPECT_LE(outer.height(), screen.height() - 30 + 8);
    EXPECT_NEAR(form.CellSize, 59.0 * form.width() / 631, 2);

    // Once is enough: moving the window later leaves it as it is.
    const QSize fitted = form.size();
    form.move(5, 5);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), fitted);
}
