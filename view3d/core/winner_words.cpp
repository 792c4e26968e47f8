/*
 * Puts a finished game's result over the scene and draws it. ShowWinnerWords and ShowLinesWords
 * fill a TResultWords and choose a colour, then hand both to Show, which spells the text in ASCII,
 * builds a font and a string under one holder and leaves them in view.Words and view.WordsColour.
 * DrawWords renders that holder and does nothing while it is empty, so setting the words and
 * drawing them meet in those two fields alone.
 */
#include "winner_words.h"

#include "cells3d.h"
#include "view3d.h"

#include <tgkuvek.h>
#include <stroke_font.h>
#include <text_string.h>

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr std::int16_t FontId = 1;
constexpr std::int16_t TextId = 2;
// At this depth the panel shows about 9.8 by 8.6 units; the words take the upper middle.
constexpr GLfloat WordsDepth = -16;
constexpr GLfloat WordsTop = 3.6f;
constexpr GLfloat WordsWidest = 8.8f;
constexpr GLfloat WordsStrokeWidth = 2.0f;
constexpr GLfloat WordsOutlineWidth = 6.0f;

const tglcolor DrawColour{0.85f, 0.85f, 0.85f, 1.0f};
const tglcolor ScoreColour{0.75f, 0.55f, 0.3f, 1.0f};
const tglcolor HighScoreColour{1.0f, 0.85f, 0.2f, 1.0f};

// The Latin spelling of the Russian letters а .. я (U+0430 .. U+044F).
constexpr const char* Latin[] = {"a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k", "l", "m", "n", "o", "p",
                                 "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"};

// The holder owns the font and the string that uses it, so both go together. Assigning it to
// view.Words frees whatever words stood there before.
void Show(T3DView& view, const TResultWords& result, const tglcolor& colour)
{
    // The translated text passes through InStrokeLetters as the English does, so WordsText may
    // return any UTF-8.
    const std::string text = InStrokeLetters(view.WordsText ? view.WordsText(result) : EnglishWords(result));
    auto holder = std::make_unique<tglobj>(0, 0.0f, 0.0f, 0.0f);
    const std::string fontFile = view.Host.DataFile("electro.fnt");
    auto* font = new tglFont(FontId, fontFile.empty() ? std::string("electro.fnt") : fontFile);
    holder->AddOwned(font);
    auto* words = new tglString(TextId, 0, WordsTop, WordsDepth, text, font);
    holder->AddOwned(words);
    // Built once to measure, then again at the scale that fits.
    words->Build();
    const GLfloat width = words->TextWidth;
    // Words are shrunk to fit but never enlarged: a width of 11 gives 8.8 / 11 = 0.8, a width of 5
    // keeps 1.
    const GLfloat scale = width > WordsWidest ? WordsWidest / width : 1.0f;
    if (scale != 1.0f) {
        words->ScaleX = words->ScaleY = scale;
        words->Build();
    }
    // Each line of the text centred on its own would need one string a line; the widest centred is enough.
    words->X = -words->TextWidth / 2;
    view.Words = std::move(holder);
    view.WordsColour = colour;
}

} // namespace

// Walks the text one UTF-8 sequence at a time. Two-byte sequences alone are decoded; for the
// others code stays 0, which falls outside the table and gives one "?". Example: the bytes D0 81
// give 0x10 << 6 | 0x01 = 0x401, a capital, folded to 0x435, index 5, "e", written as "E".
std::string InStrokeLetters(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += b == '\n' || (b >= 0x20 && b < 0x7F) ? static_cast<char>(b) : '?';
            ++i;
            continue;
        }
        // The length of the sequence from its lead byte; a broken one is one character.
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        std::uint32_t code = 0;
        if (length == 2 && i + 1 < utf8.size())
            code = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        // The min keeps the index inside the text when the last sequence is cut short; the step is
        // at least 1, so the loop ends.
        i += std::min(length, utf8.size() - i);
        const bool capital = (code >= 0x410 && code < 0x430) || code == 0x401;
        if (code == 0x401 || code == 0x451)
            code = 0x435;
        else if (capital)
            code += 0x20;
        if (code < 0x430 || code > 0x44F) {
            out += '?';
            continue;
        }
        // The range test above keeps the index within 0 to 31. Two entries are empty, hence the
        // test before the first letter is raised; U+0429 gives index 25 and becomes "Shch".
        std::string letters = Latin[code - 0x430];
        if (capital && !letters.empty())
            letters[0] = static_cast<char>(letters[0] - 'a' + 'A');
        out += letters;
    }
    return out;
}

std::string EnglishWords(const TResultWords& result)
{
    // Lines comes first: a Lines result leaves Winner at 0, which would otherwise read as a draw.
    if (result.Lines)
        return "Game over: " + std::to_string(result.Score) + "\n" +
               (result.Rank > 0 ? "High score, place " + std::to_string(result.Rank) : std::string("Not in the table"));
    if (result.Winner == 0)
        return "A draw";
    return result.Name + " wins";
}

void ShowWinnerWords(T3DView& view, int winner)
{
    if (!view.SceneRoot)
        return;
    TResultWords result;
    // A number outside 1 to MaxPlayers counts as a draw, so the two player arrays below are
    // indexed with a valid winner.
    result.Winner = winner >= 1 && winner <= MaxPlayers ? winner : 0;
    const TGkuvek& engine = view.Host.Engine();
    result.Name = result.Winner ? engine.PlayerNames[static_cast<std::size_t>(result.Winner)] : std::string();
    tglcolor colour = DrawColour;
    if (result.Winner) {
        const std::uint32_t p = PlatformColour(engine.PlayerColors[static_cast<std::size_t>(result.Winner)]);
        colour = {RedOf(p), GreenOf(p), BlueOf(p), 1.0f};
    }
    Show(view, result, colour);
}

void ShowLinesWords(T3DView& view, int score, int rank)
{
    if (!view.SceneRoot)
        return;
    TResultWords result;
    result.Lines = true;
    result.Score = score;
    result.Rank = rank;
    Show(view, result, rank > 0 ? HighScoreColour : ScoreColour);
}

void DrawWords(T3DView& view)
{
    if (!view.Words)
        return;
    // The enable bits cover lighting, depth test, texturing and texture generation, so glPopAttrib
    // brings them all back with the colour and line width. The matrix mode is not among the saved
    // groups: GL_MODELVIEW stays current on return.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // With the identity loaded the words stand where their own X, Y and Z put them, whatever the
    // turn of the scene.
    glLoadIdentity();
    // A dark outline first, the strokes in their colour over it: the words read on chips of their own colour too.
    glLineWidth(WordsOutlineWidth);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    view.Words->Render();
    glLineWidth(WordsStrokeWidth);
    const tglcolor& c = view.WordsColour;
    glColor4f(c[0], c[1], c[2], c[3]);
    view.Words->Render();
    glPopMatrix();
    glPopAttrib();
}
