/*
 * Checks that a game left in play comes back after a restart, first as bytes in memory and then
 * through whole forms. The format tests build a sample board or Lines game, format it, and parse
 * the result whole, altered or cut short. The form tests play in a temporary folder, where a form
 * writes its kept file; a second form made on the same folder stands for the next start. Board
 * moves finish in the event loop, so those tests pump events until the engine reaches a known
 * state before they look at files or the status line.
 */
#include <window_fixture.h>

#include <kept_game.h>
#include <kept_game_format.h>
#include <lines_greedy.h>
#include <tgblocks.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

// A board game of two players on a 5 x 4 field with a hole, a few moves in, one of them taken back.
TKeptBoardGame SampleBoardGame()
{
    TKeptBoardGame g;
    g.Field.Width = 5;
    g.Field.Height = 4;
    g.Field.CellExists.Fill(1);
    // The hole makes the field's shape part of what must be read back. No move below lands on it:
    // the targets are (2, 2), (2, 3) and (3, 1).
    g.Field.CellExists(3, 2) = 0;
    g.Players[1] = {KindHuman, false, 3};
    // Level 4 and the lightened flag differ from the other slots, so a reader that mixed up slots
    // or dropped the flag would be noticed.
    g.Players[2] = {KindComputer, true, 4};
    g.Players[3] = {KindNone, false, 3};
    g.Players[4] = {KindNone, false, 3};
    TGamePosition p;
    // The position is set by hand, so Counts must agree with the chips placed: two for each
    // player.
    p.Owner(1, 1) = 1;
    p.Owner(5, 4) = 1;
    p.Owner(5, 1) = 2;
    p.Owner(1, 4) = 2;
    p.Counts[1] = 2;
    p.Counts[2] = 2;
    p.Current = 1;
    TGameHistory h;
    h.Start(p);
    // Applies one move to a copy of p and records it with the positions before and after. p moves
    // on only after Record, which needs the old position; the next call then starts where this one
    // ended.
    const auto play = [&](int c, int r, int dx, int dy, std::uint8_t next) {
        TGamePosition after = p;
        TGkuvek rules;
        rules.FieldWidth = 5;
        rules.FieldHeight = 4;
        rules.ApplyMove(c, r, dx, dy, after.Owner, after.Counts);
        after.Current = next;
        // A clone sets the quiet turns back to 0 and a jump adds one. The three moves below are
        // two clones and a jump of two cells, so the counts run 0, 0, 1.
        after.QuietTurns = IsClone(dx, dy) ? 0 : p.QuietTurns + 1;
        h.Record(p, c, r, dx, dy, after);
        p = after;
    };
    play(1, 1, 1, 1, 2);
    play(1, 4, 1, -1, 1);
    play(1, 1, 2, 0, 2);
    g.Start = h.StartPosition();
    g.Entries = h.Entries();
    // Three moves are recorded and the cursor stands at 2, so the last one is taken back but still
    // there to redo. Both the cursor and the entry behind it must survive the round trip.
    g.Cursor = 2;
    return g;
}

// Plays three greedy moves of Lines or Blocks from a fixed seed, so each run gives the same
// position and an undo step to go with it.
TKeptLines SampleLines(bool blocks)
{
    SeriesRandomSource source(4);
    // The random source is set for the whole program and points to a local object, so it has to be
    // set back to nullptr before this function returns.
    SetRandomSource(&source);
    std::unique_ptr<tgLines> game = blocks ? std::make_unique<tgBlocks>() : std::make_unique<tgLines>();
    game->NewGame();
    TLinesGreedyPlayer player(blocks, 2);
    for (int k = 0; k < 3; ++k) {
        const LinesMove m = *player.Choose(*game);
        game->ClickCell(static_cast<std::uint8_t>(m.from.x), static_cast<std::uint8_t>(m.from.y));
        game->ClickCell(static_cast<std::uint8_t>(m.to.x), static_cast<std::uint8_t>(m.to.y));
        // Puts the game straight back to waiting for a selection, so that the next pair of clicks
        // is taken as a new move.
        game->GameState = LinesNoSelection;
    }
    SetRandomSource(nullptr);
    TKeptLines kept;
    kept.Blocks = blocks;
    kept.Position = game->Position();
    kept.Undo = game->UndoStep;
    return kept;
}

// Compares with EXPECT only, so one run reports each field that differs. Player slots count from
// 1; slot 0 is not compared.
void ExpectSame(const TKeptBoardGame& a, const TKeptBoardGame& b)
{
    EXPECT_EQ(a.Field.Width, b.Field.Width);
    EXPECT_EQ(a.Field.Height, b.Field.Height);
    EXPECT_EQ(a.Field.CellExists, b.Field.CellExists);
    for (int p = 1; p <= MaxPlayers; ++p) {
        EXPECT_EQ(a.Players[p].Kind, b.Players[p].Kind) << p;
        EXPECT_EQ(a.Players[p].Level, b.Players[p].Level) << p;
        EXPECT_EQ(a.Players[p].Lightened, b.Players[p].Lightened) << p;
    }
    EXPECT_EQ(a.Start, b.Start);
    EXPECT_EQ(a.Entries, b.Entries);
    EXPECT_EQ(a.Cursor, b.Cursor);
}

TEST(KeptGameFormat, BoardGameReadsBackAsWritten)
{
    const TKeptBoardGame g = SampleBoardGame();
    const std::optional<TKeptBoardGame> back = ParseKeptBoardGame(FormatKeptBoardGame(g));
    ASSERT_TRUE(back);
    ExpectSame(*back, g);
}

TEST(KeptGameFormat, LinesAndBlocksReadBackAsWritten)
{
    for (const bool blocks : {false, true}) {
        const TKeptLines g = SampleLines(blocks);
        // Without an undo step in the sample, the comparisons of Undo below would prove nothing.
        ASSERT_TRUE(g.Undo.Available);
        const std::optional<TKeptLines> back = ParseKeptLines(FormatKeptLines(g));
        ASSERT_TRUE(back) << blocks;
        EXPECT_EQ(back->Blocks, blocks);
        EXPECT_EQ(back->Position, g.Position);
        EXPECT_EQ(back->Undo.Before, g.Undo.Before);
        EXPECT_EQ(back->Undo.Draws, g.Undo.Draws);
        EXPECT_EQ(back->Redraws, g.Redraws);
    }
}

// Every byte changed, every length cut short, one byte more: none of it reads.
TEST(KeptGameFormat, DamagedFilesAreRefused)
{
    const std::string board = FormatKeptBoardGame(SampleBoardGame());
    const std::string lines = FormatKeptLines(SampleLines(false));
    for (std::size_t i = 0; i < board.size(); ++i) {
        std::string bad = board;
        // XOR with a value other than zero changes the byte whatever it was: 'K' (0x4B) becomes
        // 'j' (0x6A), for example. No round can therefore test an unharmed file by chance.
        bad[i] = static_cast<char>(bad[i] ^ 0x21);
        EXPECT_FALSE(ParseKeptBoardGame(bad)) << "byte " << i;
        // The cut keeps the first i bytes, so the rounds run from an empty text to one that lacks
        // only its last byte.
        EXPECT_FALSE(ParseKeptBoardGame(std::string_view(board).substr(0, i))) << "cut at " << i;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string bad = lines;
        bad[i] = static_cast<char>(bad[i] ^ 0x21);
        EXPECT_FALSE(ParseKeptLines(bad)) << "byte " << i;
        EXPECT_FALSE(ParseKeptLines(std::string_view(lines).substr(0, i))) << "cut at " << i;
    }
    EXPECT_FALSE(ParseKeptBoardGame(board + "x"));
    EXPECT_FALSE(ParseKeptLines(board)) << "a board game is no Lines game";
    EXPECT_FALSE(ParseKeptBoardGame(lines));
    // One byte past the size limit.
    EXPECT_FALSE(ParseKeptBoardGame(std::string(KeptGameMaxBytes + 1, 'K')));
}

// Gives each test a folder of its own for kept games. The folder outlives the forms made within a
// test, so calling KeepingForm again after the first form is gone plays the part of a restart.
class KeptGameFiles : public WindowTest {
protected:
    std::unique_ptr<TForm1> KeepingForm()
    {
        return MakeForm(KeepingGamesIn(kept_.path()));
    }
    QString LinesFile() const { return QDir(kept_.path()).filePath(QStringLiteral("lines-game.kept")); }
    QTemporaryDir kept_;
};

TEST_F(KeptGameFiles, ALinesGameComesBackAsItWasLeft)
{
    TLinesPosition left;
    {
        // The inner scope destroys the first form before the second one is made, so what comes
        // back can only come from the folder.
        auto form = KeepingForm();
        // Blocks is chosen so that the restart must also restore the kind of game, which the
        // dynamic_cast and the radio group check below.
        form->LinesGame().Replace(std::make_unique<tgBlocks>());
        tgLines& game = *form->LinesGame().Game();
        game.NewGame();
        TLinesGreedyPlayer player(true, 1);
        const LinesMove m = *player.Choose(game);
        game.ClickCell(static_cast<std::uint8_t>(m.from.x), static_cast<std::uint8_t>(m.from.y));
        game.ClickCell(static_cast<std::uint8_t>(m.to.x), static_cast<std::uint8_t>(m.to.y));
        game.GameState = LinesNoSelection;
        form->KeepLinesGame();
        // Taken while the form still lives; a copy is needed because the game goes away with it.
        left = game.Position();
    }
    auto again = KeepingForm();
    ASSERT_NE(dynamic_cast<tgBlocks*>(again->LinesGame().Game()), nullptr);
    EXPECT_TRUE(again->LinesGame().Resumed());
    EXPECT_EQ(again->LinesGame().Game()->Position(), left);
    EXPECT_EQ(again->LinesGame().Game()->GameState, LinesNoSelection);
    EXPECT_TRUE(again->LinesGame().Game()->CanUndo()) << "the undo step comes back too";
    EXPECT_EQ(Child<TRadioGroup>(*again, "RadioGroup5")->ItemIndex(), 1);
}

TEST_F(KeptGameFiles, AnEndedLinesGameLeavesNoFile)
{
    auto form = KeepingForm();
    form->LinesGame().Game()->NewGame();
    form->KeepLinesGame();
    // Shows that the file was there first; otherwise its absence at the end would not prove that
    // keeping an ended game removes it.
    ASSERT_TRUE(QFile::exists(LinesFile()));
    form->LinesGame().Game()->GameState = LinesGameOver;
    form->KeepLinesGame();
    EXPECT_FALSE(QFile::exists(LinesFile()));
}

TEST_F(KeptGameFiles, WhatCannotBeReadStartsFreshWithANote)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
        {"damaged",
         [](const QString& f) {
             std::string bytes = FormatKeptLines(SampleLines(false));
             // Flips a single bit in the middle, so the length and both ends of the file stay as
             // they were written.
             bytes[bytes.size() / 2] ^= 1;
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write(bytes.data(), static_cast<qint64>(bytes.size()));
         }},
        {"foreign",
         [](const QString& f) {
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write("[settings]\nini=1\n");
         }},
        {"too large",
         [](const QString& f) {
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             ASSERT_TRUE(out.resize(static_cast<qint64>(KeptGameMaxBytes) + 1));
         }},
        {"a folder", [](const QString& f) { ASSERT_TRUE(QDir().mkpath(f)); }},
        {"a FIFO", [](const QString& f) { ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The place may hold a folder or a plain entry from the round before. The first call
        // clears a folder, the second a file or FIFO, and whichever does not apply changes
        // nothing.
        QDir(LinesFile()).removeRecursively();
        QFile::remove(LinesFile());
        c.make(LinesFile());
        // The form reads the folder as it is made, so the bad entry must already be in place.
        // Nothing writes to the FIFO, so a plain blocking open of it would hang here.
        auto form = KeepingForm();
        EXPECT_FALSE(form->LinesGame().Resumed());
        EXPECT_EQ(form->LinesGame().Game()->BallCount, 0) << "a model never played";
        EXPECT_TRUE(Child<QLineEdit>(*form, "edit3")->text().contains(QStringLiteral("Lines"))) << Child<QLineEdit>(*form, "edit3")->text().toStdString();
    }
}

class KeptBoardFiles : public KeptGameFiles {
protected:
    void StartTwoHumans(TForm1& form, int width = 5, int height = 5)
    {
        GameSetup two;
        two.Width = width;
        two.Height = height;
        // Entry 0 belongs to no player; entries 1 to 4 are the player slots, so two humans play
        // and two slots stay empty.
        two.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone};
        Apply(form, two);
        NewGame(form);
    }
    void PlayFirstMove(TForm1& form)
    {
        const std::optional<Move> m = FirstMove(*form.Engine);
        ASSERT_TRUE(m);
        ClickCell(form, m->Col, m->Row);
        ClickCell(form, m->ToCol, m->ToRow);
        // The move is carried out while events are pumped. StateAwaitFrom means that the next
        // player may move, StateIdle that this move ended the game; waiting for the first alone
        // would time out on a last move.
        ASSERT_TRUE(PumpUntil([&] { return form.Engine->State == StateAwaitFrom || form.Engine->State == StateIdle; }));
    }
    QString BoardFile() const { return QDir(kept_.path()).filePath(QStringLiteral("board-game.kept")); }
};

// Undo after the end, then Redo: the history used to be written before the game ended again, and the new end wrote
// nothing, so every later start showed the ended game and counted its win once more.
TEST_F(KeptBoardFiles, AGameThatEndsAgainAfterUndoAndRedoLeavesNoFile)
{
    {
        auto form = KeepingForm();
        // On a 3 x 2 field all the other cells touch (2, 1). The clone from (1, 1) to (2, 1)
        // therefore turns each chip of the other side and ends the game in one move.
        StartTwoHumans(*form, 3, 2);
        ClickCell(*form, 1, 1);
        ClickCell(*form, 2, 1);
        ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateIdle; }));
        ASSERT_EQ(form->Engine->EndedWith, 1) << "one clone takes every chip of Blue";
        EXPECT_FALSE(QFile::exists(BoardFile()));
        // The button is enabled through the event loop and not necessarily by the time the engine
        // is idle; a click on a disabled button does nothing.
        ASSERT_TRUE(PumpUntil([&] { return Child<QPushButton>(*form, "UndoButton")->isEnabled(); }));
        Child<QPushButton>(*form, "UndoButton")->click();
        ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateAwaitFrom; }));
        EXPECT_TRUE(QFile::exists(BoardFile())) << "the game in play again is kept";
        ASSERT_TRUE(PumpUntil([&] { return Child<QPushButton>(*form, "RedoButton")->isEnabled(); }));
        Child<QPushButton>(*form, "RedoButton")->click();
        ASSERT_TRUE(PumpUntil([&] { return form->Engine->State == StateIdle; }));
        EXPECT_EQ(form->Engine->EndedWith, 1);
        EXPECT_FALSE(QFile::exists(BoardFile())) << "ended again: nothing to come back to";
    }
    // Two starts, because the win must stay uncounted at each of them and not just at the first.
    for (int start = 0; start < 2; ++start) {
        auto again = KeepingForm();
        // The checks below are for something that must not happen, so there is no state to wait
        // for; the pause gives a resumed game time to show itself.
        QTest::qWait(100);
        EXPECT_FALSE(Child<QLineEdit>(*again, "edit3")->text().contains(QStringLiteral("killed"))) << Child<QLineEdit>(*again, "edit3")->text().toStdString();
        EXPECT_EQ(again->Engine->MatchesWon[1], 0) << "the win is not counted again";
    }
}

// A link in the kept game's place used to be followed: the first move turned the store it pointed to into a kept
// game. The store stays as it was, the link too, and the player is told.
TEST_F(KeptBoardFiles, ALinkInAKeptGamesPlaceIsLeftAloneAndThePlayerIsTold)
{
    WriteStore("[settings]\nini=1\nhorzsize=5\nvertsize=5\n[LinesHigh]\nnme1=Vera\nscr1=50\n");
    // The bytes are read back from disk, so the later comparison is with the file as it really
    // stood before the form was made.
    const QByteArray store = ReadStore();
    const QString other = QDir(kept_.path()).filePath(QStringLiteral("notes.txt"));
    {
        // The scope closes the file, so its text is on disk before the link to it is made and the
        // form starts.
        QFile notes(other);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("mine\n");
    }
    ASSERT_TRUE(QFile::link(StoreFile(), BoardFile()));
    ASSERT_TRUE(QFile::link(other, LinesFile()));
    auto form = KeepingForm();
    StartTwoHumans(*form);
    PlayFirstMove(*form);
    // By now the form has started, begun a game and tried to keep a move, so neither the start nor
    // the write may have gone through the link.
    EXPECT_EQ(ReadStore(), store);
    EXPECT_TRUE(QFileInfo(BoardFile()).isSymLink());
    EXPECT_EQ(Child<QLineEdit>(*form, "edit3")->text(),
              StatusAfterMove(*form, QStringLiteral("The game cannot be kept (not a file).")));
    form->LinesGame().Game()->NewGame();
    // The Lines game goes through the same trial with its own link, which must also survive with
    // its target unchanged.
    form->KeepLinesGame();
    QFile notes(other);
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), "mine\n");
    EXPECT_TRUE(QFileInfo(LinesFile()).isSymLink());
}

// A kept game that could not be written used to go unnoticed: a restart then resumed an older position. The status
// line says so once, with the reason in a word; the next moves do not say it again.
TEST_F(KeptBoardFiles, AKeptGameThatCannotBeWrittenIsToldOnceInTheStatusLine)
{
    struct Case {
        const char* name;
        // False when the case itself puts something in the data folder's place, which must then
        // still be free.
        bool folderMade;
        std::function<void(const QString& folder, const QString& file)> make;
        const char* word;
    };
    const Case cases[] = {
        {"the data folder is a file", false,
         [](const QString& folder, const QString&) {
             QFile f(folder);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         "no folder"},
        {"a folder in the file's place", true, [](const QString&, const QString& file) { ASSERT_TRUE(QDir().mkpath(file)); },
         "not a file"},
        {"a FIFO in the file's place", true,
         [](const QString&, const QString& file) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
         },
         "not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each round, since the cases leave a file, a folder or a FIFO behind in
        // the same places.
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("kuvek"));
        const QString file = QDir(folder).filePath(QStringLiteral("board-game.kept"));
        if (c.folderMade) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        // The obstacle has to stand before the form is made, so that the form meets it from its
        // start on.
        c.make(folder, file);
        auto form = MakeForm(KeepingGamesIn(folder));
        StartTwoHumans(*form);
        PlayFirstMove(*form);
        EXPECT_EQ(Child<QLineEdit>(*form, "edit3")->text(),
                  StatusAfterMove(*form, QStringLiteral("The game cannot be kept (%1).").arg(QLatin1String(c.word))));
        // Empties the line so that the first message cannot be mistaken for a second one. The
        // obstacle is still there, so the next move cannot be kept either, but it must not say so
        // again.
        Child<QLineEdit>(*form, "edit3")->clear();
        PlayFirstMove(*form);
        EXPECT_FALSE(Child<QLineEdit>(*form, "edit3")->text().contains(QStringLiteral("cannot be kept"))) << "told once";
    }
}

TEST_F(KeptGameFiles, WithoutKeepingNothingIsReadOrWritten)
{
    {
        auto keeping = KeepingForm();
        keeping->LinesGame().Game()->NewGame();
        keeping->KeepLinesGame();
    }
    // The lambda closes the file after reading. It returns a value, so it uses EXPECT_TRUE: the
    // ASSERT macros work only in functions that return void.
    const QByteArray before = [&] {
        QFile in(LinesFile());
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }();
    TFormOptions options;
    // The folder is named but keeping is not switched on. The folder alone must neither resume the
    // game that lies there nor let a new one overwrite it.
    options.KeptFolder = kept_.path();
    auto demo = MakeForm(options);
    EXPECT_FALSE(demo->LinesGame().Resumed());
    demo->LinesGame().Game()->NewGame();
    demo->KeepLinesGame();
    QFile in(LinesFile());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), before);
}

} // namespace

namespace {

// A temporary file is named after the process that writes it: a start removes the ones of games that are gone,
// and keeps the one a running game (here this very process) may be writing.
TEST(KeptGames, NewFilesOfWritesCutShortAreRemovedAtTheStart)
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForFinished());
    const QString dead = QString::number(gone.processId()), alive = QString::number(QCoreApplication::applicationPid());
    QTemporaryDir dir;
    const QStringList names{"board-game.kept." + dead + ".a1B2c3.tmp", "lines-game.kept." + dead + ".zZ9.tmp",
                            "board-game.kept." + alive + ".q7.tmp", "board-game.kept", "other.kept." + dead + ".x.tmp"};
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The constructor does the removing, so making the object is the whole step under test.
    const TKeptGames kept(dir.path());
    // names[2] stays because its process is running, names[3] because it is a kept game and not a
    // temporary file, and names[4] because it belongs to neither of the two kept games. The first
    // two names must be gone.
    QStringList expected{names[2], names[3], names[4]};
    // entryList returns its names sorted, and lists compare in order, so the expected names are
    // sorted too.
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), expected);
}

} // namespace
