#include <window_fixture.h>

#include <tform1.h>

#include <cell_painter.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// "Grid pointer" and "Symbols": off in a store written before they existed, kept by "Store settings".
TEST_F(WindowTest, GridPointerAndSymbolsAreOffInAnOlderStoreAndSurviveARestart)
{
    WriteStore("[settings]\nini=1\n[3d]\nblending=1\nscroll=0\n");
    {
        auto form = MakeForm();
        EXPECT_FALSE(Child<QCheckBox>(*form, "GridPointerCheck")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(*form, "SymbolsCheck")->isChecked());
        Child<QCheckBox>(*form, "GridPointerCheck")->setChecked(true);
        Child<QCheckBox>(*form, "SymbolsCheck")->setChecked(true);
        Child<QPushButton>(*form, "Button14")->click();
    }
    {
        const QSettings raw(StoreFile(), QSettings::IniFormat);
        EXPECT_EQ(raw.value("3d/gridpointer").toString(), QStringLiteral("1"));
        EXPECT_EQ(raw.value("3d/symbols").toString(), QStringLiteral("1"));
    }
    {
        auto form = MakeForm();
        EXPECT_TRUE(Child<QCheckBox>(*form, "GridPointerCheck")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(*form, "SymbolsCheck")->isChecked());
        // Each box is stored on its own.
        Child<QCheckBox>(*form, "GridPointerCheck")->setChecked(false);
        Child<QPushButton>(*form, "Button14")->click();
    }
    auto form = MakeForm();
    EXPECT_FALSE(Child<QCheckBox>(*form, "GridPointerCheck")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(*form, "SymbolsCheck")->isChecked());
}

namespace {

// Which pixels inside the chip's disc, away from its black rim, are black.
std::vector<bool> Ink(const QImage& board, int s, int c, int r)
{
    std::vector<bool> ink;
    // Cells count from 1. With s = 33 the first one is scanned from 8 up to, not including, 24
    // both ways: 256 pixels.
    for (int y = (r - 1) * s + s / 4; y < (r - 1) * s + 3 * s / 4; ++y)
        for (int x = (c - 1) * s + s / 4; x < (c - 1) * s + 3 * s / 4; ++x)
            ink.push_back(Pixel(board, x, y) == 0);
    return ink;
}

int DarkInside(const QImage& board, int s, int c, int r)
{
    const std::vector<bool> ink = Ink(board, s, c, r);
    return static_cast<int>(std::count(ink.begin(), ink.end(), true));
}

} // namespace

TEST_F(WindowTest, SymbolsPutEachPlayersNumberOnItsChipsOnTheFlatBoard)
{
    auto form = MakeForm();
    NewGame(*form);
    const TGkuvek& e = *form->Engine;
    const QImage& board = Child<TImage>(*form, "Image1")->Canvas();
    const int s = form->CellSize;
    ASSERT_EQ(e.Owner(1, 1), 1);
    ASSERT_EQ(e.Owner(5, 1), 2);
    EXPECT_EQ(DarkInside(board, s, 1, 1), 0) << "a plain chip";
    Child<QCheckBox>(*form, "SymbolsCheck")->setChecked(true);
    EXPECT_GT(DarkInside(board, s, 1, 1), 5) << "the board is drawn again with the numbers";
    EXPECT_GT(DarkInside(board, s, 5, 1), 5);
    EXPECT_NE(Ink(board, s, 1, 1), Ink(board, s, 5, 1)) << "a 1 and a 2";
    EXPECT_EQ(DarkInside(board, s, 3, 3), 0) << "an empty cell carries nothing";
    Child<QCheckBox>(*form, "SymbolsCheck")->setChecked(false);
    EXPECT_EQ(DarkInside(board, s, 1, 1), 0);
}

// With "Symbols" a clone target carries a dot and a jump target a ring, in the mover's colour; without, both are the
// plain squares, and the cells that are no targets are drawn as before either way.
TEST_F(WindowTest, SymbolsTellCloneFromJumpTargetsWithoutColour)
{
    for (const bool symbols : {false, true}) {
        SCOPED_TRACE(symbols);
        auto form = MakeForm();
        Apply(*form, {.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
        Child<QCheckBox>(*form, "SymbolsCheck")->setChecked(symbols);
        NewGame(*form);
        const QImage& board = Child<TImage>(*form, "Image1")->Canvas();
        const int s = form->CellSize;
        const QImage before = board.copy();
        ClickCell(*form, 1, 1);
        const QRgb red = Rgb(form->Look.Colors[1]);
        const auto middle = [&](int c, int r) { return Pixel(board, (c - 1) * s + (s - 1) / 2, (r - 1) * s + (s - 1) / 2); };
        // Halfway between the middle and the ring's outer edge lies the ring.
        const auto onRing = [&](int c, int r) {
            return Pixel(board, (c - 1) * s + (s - 1) / 2 + std::max(4, s / 3) - 1, (r - 1) * s + (s - 1) / 2);
        };
        EXPECT_EQ(middle(2, 2), symbols ? red : Rgb(Silver)) << "clone target";
        EXPECT_EQ(middle(2, 1), symbols ? red : Rgb(Silver)) << "clone target";
        EXPECT_EQ(middle(3, 3), Rgb(Grey)) << "a jump target's middle is its square's";
        EXPECT_EQ(onRing(3, 3), symbols ? red : Rgb(Grey)) << "jump target";
        EXPECT_EQ(onRing(2, 2), Rgb(Silver)) << "a clone target has no ring";
        // Cells out of reach are as they were.
        for (int c = 4; c <= 5; ++c)
            for (int r = 4; r <= 5; ++r)
                EXPECT_EQ(board.copy((c - 1) * s, (r - 1) * s, s, s), before.copy((c - 1) * s, (r - 1) * s, s, s))
                    << c << "," << r;
    }
}
