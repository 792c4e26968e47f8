/*
 * Keeps the board game and the Lines game in two files and brings them back at the next start.
 * TKeptGames does the file work: it replaces, removes and reads whole files and knows nothing of
 * their format. The TForm1 methods gather a game's state, format it and write it, or remove the
 * file once the game has ended. Restoring goes the other way, from bytes through the parser to the
 * engine or to linesGame_. Without a Kept object no file is touched.
 */
#include "kept_game.h"

#include "kept_game_format.h"
#include "radio_group.h"
#include "tform1.h"

#include <history_rules.h>
#include <tgblocks.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TKeptGames::TKeptGames(QString folder) : folder_(std::move(folder))
{
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A write cut short by a crash leaves its new file behind, never renamed: it would pile up. One that another
    // running game is writing stays.
    RemoveStaleTemporaries(BoardFile());
    RemoveStaleTemporaries(LinesFile());
}

QString TKeptGames::BoardFile() const { return QDir(folder_).filePath(QStringLiteral("board-game.kept")); }
QString TKeptGames::LinesFile() const { return QDir(folder_).filePath(QStringLiteral("lines-game.kept")); }

TReplaceResult TKeptGames::Write(const QString& file, const std::string& bytes)
{
    const QFileInfo folder(folder_);
    // If something other than a folder has the name, the result is NoFolder. exists() follows
    // links and is false for a dangling one, so isSymLink() is asked too. With nothing there at
    // all, the failure is reported as ReadOnly.
    if (!folder.isDir() && !QDir().mkpath(folder_))
        return folder.exists() || folder.isSymLink() ? TReplaceResult::NoFolder : TReplaceResult::ReadOnly;
    const TReplaceResult result = ReplaceFile(file, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (result == TReplaceResult::Written)
        told_ = false;
    return result;
}

// Tells a run of failures once: after Full, Full, Written, Full only the first and the last give a
// text, as Write clears told_ on success. Written returns before the exchange and so leaves told_
// alone.
QString TKeptGames::NoteOnce(TReplaceResult result)
{
    if (result == TReplaceResult::Written || std::exchange(told_, true))
        return {};
    return QCoreApplication::translate("TForm1", "The game cannot be kept (%1).").arg(ReplaceResultText(result));
}

void TKeptGames::Remove(const QString& file) const
{
    struct stat st {};
    // lstat looks at the name itself, so a symbolic link is not taken for the regular file it
    // points to, and stays.
    if (::lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode))
        QFile::remove(file);
}

TKeptGames::TRead TKeptGames::Read(const QString& file) const
{
    TRead result;
    // Not blocking: a FIFO in the file's place must not hang the start.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file counts as absent. Any other error leaves Present true without Bytes,
        // which the callers report as a game that could not be read.
        result.Present = errno != ENOENT;
        return result;
    }
    result.Present = true;
    struct stat st {};
    // The open descriptor is examined, not the path again, so the file checked is the file read.
    // The size limit comes before the string is allocated.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= KeptGameMaxBytes) {
        std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            // read may return fewer bytes than asked for, hence the loop. An error or an early end
            // leaves got short, and Bytes then stays empty instead of holding part of a game.
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (got == bytes.size())
            result.Bytes = std::move(bytes);
    }
    ::close(fd);
    return result;
}

void TForm1::KeepLinesGame()
{
    const tgLines* game = linesGame_.Game();
    if (!Kept || !game)
        return;
    // An ended game is nothing to come back to.
    if (game->GameState == LinesGameOver) {
        Kept->Remove(Kept->LinesFile());
        return;
    }
    TKeptLines kept;
    // The kind is stored with the position, as RestoreLinesGame must create the right class before
    // it can fill it.
    kept.Blocks = dynamic_cast<const tgBlocks*>(game) != nullptr;
    kept.Position = game->Position();
    kept.Undo = game->UndoStep;
    kept.Redraws = game->Redraws;
    TellKeptWrite(Kept->Write(Kept->LinesFile(), FormatKeptLines(kept)));
}

void TForm1::KeepBoardGame()
{
    if (!Kept)
        return;
    const TKeptBoardGame kept = BoardGameInPlay();
    // A game that has ended leaves no file, however it came to its end: a redo to the end tells of the history
    // before the game ends again, and that end tells nothing more.
    if ((Engine->State == StateIdle && Engine->EndedWith >= 0) ||
        THistoryRules(kept.Field, Engine->Players)
            .Ended(Engine->History.Position(), Engine->History.Occurrences() >= TGameHistory::RepetitionEnd)) {
        Kept->Remove(Kept->BoardFile());
        return;
    }
    TellKeptWrite(Kept->Write(Kept->BoardFile(), FormatKeptBoardGame(kept)));
}

TKeptBoardGame TForm1::BoardGameInPlay() const
{
    TKeptBoardGame kept;
    kept.Field = {Engine->FieldWidth, Engine->FieldHeight, Engine->CellExists};
    for (int p = 1; p <= MaxPlayers; ++p)
        kept.Players[p] = Engine->Players[p];
    kept.Start = Engine->History.StartPosition();
    // All entries are kept, also those undone past the cursor, so that redo still works after a
    // restart.
    kept.Entries = Engine->History.Entries();
    kept.Cursor = Engine->History.Cursor();
    return kept;
}

void TForm1::TellKeptWrite(TReplaceResult result)
{
    if (const QString note = Kept->NoteOnce(result); !note.isEmpty())
        kuvek_->ShowNote(note);
}

// Read at the start, resumed from the event loop: a computer to move then plays there, not inside the window's
// construction.
void TForm1::RestoreBoardGame()
{
    // Works in two calls: the first reads and parses the file into resume_, the next finds it
    // there and starts the game. The exchange empties resume_ before the engine runs, so one
    // reading is resumed only once.
    if (resume_) {
        const TKeptBoardGame kept = *std::exchange(resume_, std::nullopt);
        TGameHistory history;
        TPlayerRec players[MaxPlayers + 1];
        std::copy(kept.Players.begin(), kept.Players.end(), std::begin(players));
        // Load comes first, so a history it refuses never reaches the engine.
        if (history.Load(kept.Start, kept.Entries, kept.Cursor, kept.Field) &&
            Engine->Resume(kept.Field, players, history))
            ShowRestoredPosition();
        return;
    }
    if (!Kept)
        return;
    const TKeptGames::TRead read = Kept->Read(Kept->BoardFile());
    // No file is the ordinary case of nothing kept, so no note is added.
    if (!read.Present)
        return;
    resume_ = read.Bytes ? ParseKeptBoardGame(*read.Bytes) : std::nullopt;
    if (!resume_)
        KeptGameNotes << tr("The kept board game could not be read; a new one begins.");
}

void TForm1::RestoreLinesGame()
{
    if (!Kept)
        return;
    const TKeptGames::TRead read = Kept->Read(Kept->LinesFile());
    if (!read.Present)
        return;
    const std::optional<TKeptLines> kept = read.Bytes ? ParseKeptLines(*read.Bytes) : std::nullopt;
    if (!kept) {
        KeptGameNotes << tr("The kept Lines game could not be read; a new one begins.");
        return;
    }
    std::unique_ptr<tgLines> game = kept->Blocks ? std::make_unique<tgBlocks>() : std::make_unique<tgLines>();
    game->SetPosition(kept->Position);
    game->UndoStep = kept->Undo;
    game->Redraws = kept->Redraws;
    // The game is filled in completely before linesGame_ takes ownership of it.
    linesGame_.Resume(std::move(game));
    tabs3d_->ShowGameType(kept->Blocks);
}
