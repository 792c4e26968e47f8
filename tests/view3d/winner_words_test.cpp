/*
 * Checks the words that stand over the board when a game ends, by counting the pixels OpenGL drew
 * as well as by comparing strings. The fixture plays a whole game through board clicks, so the
 * words come from the end of a game and are not set by hand. The drawing tests then take the
 * winner's number from the engine, look up that player's colour and count its pixels in the upper
 * half of the panel. The text tests need no pixels: they compare the strings made for each kind of
 * result and for letters outside the stroke font.
 */
#include "two_humans.h"

#include <scripted_random.h>
#include <text_string.h>
#include <winner_words.h>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Two humans on a small field, played to the end with the first clone each turn (else the first jump).
class WinnerWords : public ::testing::Test {
protected:
    void SetUp() override
    {
        TwoHumans(host);
        random.Repeat(0, 20000);
    }
    void PlayToTheEnd(int w, int h)
    {
        TGkuvek& e = host.engine;
        e.FieldWidth = w;
        e.FieldHeight = h;
        e.StartGame();
        // A turn is two clicks, source then target. Jumps add no chip and could go on for ever, so
        // the cap of 40 turns ends the loop and the assertion below reports a game still running.
        for (int moves = 0; e.State == StateAwaitFrom && moves < 40; ++moves) {
            const auto [from, to] = FirstCloneOrJump(e);
            host.board.ClickCell(from.Column, from.Row);
            host.board.ClickCell(to.Column, to.Row);
        }
        ASSERT_EQ(e.State, StateIdle);
    }
    // Pixels of the panel within `tolerance` of the colour, in the upper half, where the words stand.
    int PixelsOf(std::uint32_t rgb, int tolerance = 4)
    {
        // OpenGL returns rows from the bottom up, four bytes a pixel, so the rows from height / 2
        // on are the upper half. The colour is 0xRRGGBB: 0xFF8000 splits into 255, 128 and 0.
        // Alpha is read but not compared.
        std::vector<GLubyte> pixels(static_cast<std::size_t>(host.width * host.height * 4));
        glReadPixels(0, 0, host.width, host.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        int count = 0;
        for (int y = host.height / 2; y < host.height; ++y)
            for (int x = 0; x < host.width; ++x) {
                const GLubyte* p = &pixels[static_cast<std::size_t>((y * host.width + x) * 4)];
                if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance)
                    ++count;
            }
        return count;
    }

    // Members are destroyed in reverse order, so the random source outlives the host declared
    // after it.
    ScriptedRandom random;
    FakeHost host;
};

TEST_F(WinnerWords, TheLastMoveEndsWithTheWinnersWordsInTheWinnersColour)
{
    PlayToTheEnd(3, 3);
    TGkuvek& e = host.engine;
    const int winner = e.MostChips();
    ASSERT_GE(winner, 1) << "the greedy game on 3 x 3 has a winner";
    ASSERT_TRUE(host.view.Words);
    const std::uint32_t colour = e.PlayerColors[static_cast<std::size_t>(winner)];
    host.Redraw();
    const int lit = PixelsOf(colour);
    EXPECT_GT(lit, 150) << "the words are drawn in the winner's colour";
    // They stay until the next game, which takes them away.
    host.Redraw();
    EXPECT_GT(PixelsOf(colour), 150);
    host.view.Prepare();
    EXPECT_FALSE(host.view.Words);
    host.Redraw();
    // The board may hold the same colour, so the test asks for a sharp drop and not for zero: with
    // 200 pixels lit before, fewer than 20 may remain.
    EXPECT_LT(PixelsOf(colour), lit / 10);
}

// Over a board all of the winner's colour, the words still show: a dark outline runs along their strokes.
TEST_F(WinnerWords, TheWordsReadEvenOverTheirOwnColour)
{
    PlayToTheEnd(3, 3);
    TGkuvek& e = host.engine;
    const int winner = e.MostChips();
    ASSERT_GE(winner, 1);
    ASSERT_TRUE(host.view.Words);
    const std::uint32_t colour = e.PlayerColors[static_cast<std::size_t>(winner)];
    host.Redraw();
    glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f, 1.0f);
    // Wipes the board and its depth values, leaving one flat field of the winner's colour. Dark
    // pixels found after DrawWords can then come only from the words.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLfloat widthBefore = 0;
    glGetFloatv(GL_LINE_WIDTH, &widthBefore);
    DrawWords(host.view);
    EXPECT_GT(PixelsOf(0x000000, 40), 300) << "the outline";
    // The strokes in the winner's colour run inside the outline: dark on both sides of them.
    std::vector<GLubyte> pixels(static_cast<std::size_t>(host.width * host.height * 4));
    glReadPixels(0, 0, host.width, host.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const auto at = [&](int x, int y) { return &pixels[static_cast<std::size_t>((y * host.width + x) * 4)]; };
    const auto isDark = [&](int x, int y) { return at(x, y)[0] < 40 && at(x, y)[1] < 40 && at(x, y)[2] < 40; };
    const int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    int framed = 0;
    // The background has the strokes' colour too, so counting that colour proves nothing here. A
    // pixel counts only with dark ones two or three columns away on both sides; x keeps 3 from
    // each edge so that these lookups stay in the row.
    for (int y = host.height / 2; y < host.height; ++y)
        for (int x = 3; x + 3 < host.width; ++x) {
            const GLubyte* p = at(x, y);
            if (std::abs(p[0] - r) > 4 || std::abs(p[1] - g) > 4 || std::abs(p[2] - b) > 4)
                continue;
            if ((isDark(x - 3, y) || isDark(x - 2, y)) && (isDark(x + 3, y) || isDark(x + 2, y)))
                ++framed;
        }
    EXPECT_GT(framed, 50);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, widthBefore) << "the line width is left as it was";
}

TEST(StrokeLetters, RussianInLatinLettersAndWhatTheFontCannotDrawAsAQuestionMark)
{
    // One question mark stands for one character, not one byte: the two Japanese characters take
    // six bytes in UTF-8 and give two marks. A lone lead byte gives one mark, a line break passes
    // through, and the hard sign is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"Red wins", "Red wins"},
        {"Красный побеждает", "Krasnyy pobezhdaet"},
        {"Игра окончена: 50\nРекорд, место 1", "Igra okonchena: 50\nRekord, mesto 1"},
        {"Ёлка, щука, объём", "Elka, shchuka, obem"},
        {"Жёлтый", "Zheltyy"},
        {"tab\there", "tab?here"},
        {"日本", "??"},
        {"\xD0", "?"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(InStrokeLetters(in), out) << in;
}

TEST_F(WinnerWords, TextsOfEachEnd)
{
    TResultWords won;
    won.Winner = 2;
    won.Name = "Blue";
    EXPECT_EQ(EnglishWords(won), "Blue wins");
    EXPECT_EQ(EnglishWords(TResultWords{}), "A draw");
    TResultWords lines;
    lines.Lines = true;
    lines.Score = 140;
    EXPECT_EQ(EnglishWords(lines), "Game over: 140\nNot in the table");
    lines.Rank = 3;
    EXPECT_EQ(EnglishWords(lines), "Game over: 140\nHigh score, place 3");
    // The window's words, when it gives them.
    host.view.WordsText = [](const TResultWords& r) { return r.Lines ? "L" : "B" + r.Name; };
    host.SetField(2, 2, {{1, 1, 1}});
    host.Prepare();
    ShowWinnerWords(host.view, 1);
    ASSERT_TRUE(host.view.Words);
    // The cast gives null when element 2 is absent or of another type, so the assertion comes
    // before the text is read.
    auto* text = dynamic_cast<tglString*>(host.view.Words->Find(2));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text, "BRed");
}

} // namespace
