/*
 * Writes the board as plain text lines and stores them in a file when they differ from what it
 * holds. Both text builders share DumpLines and differ in where the owners and the player to move
 * come from: the history's position or the live field.
 */
#include "board_dump.h"

#include "file_replace.h"

#include <QFile>

namespace {
// The owner is passed in as a callable, while state, size and holes are read from the engine in
// either case.
template <typename OwnerOf>
std::string DumpLines(const TGkuvek& engine, int current, int ended, OwnerOf owner)
{
    std::string text = "state " + std::to_string(engine.State) + "\ncurrent " + std::to_string(current) + "\nended " +
                       std::to_string(ended) + "\nsize " + std::to_string(engine.FieldWidth) + " " +
                       std::to_string(engine.FieldHeight) + "\n";
    for (int r = 1; r <= engine.FieldHeight; ++r) {
        // Each cell must stay one character, so an owner has to be a single digit: 3 becomes '3'.
        for (int c = 1; c <= engine.FieldWidth; ++c)
            text += engine.CellExists(c, r) == 0 ? '.' : static_cast<char>('0' + owner(c, r));
        text += '\n';
    }
    return text;
}
} // namespace

std::string BoardDumpText(const TGkuvek& engine, const std::vector<TScreenCell>& cells3d)
{
    // The history's position: an undo or redo tells of it before it is put on the field.
    const TGamePosition p = engine.History.Position();
    std::string text = DumpLines(engine, p.Current, engine.EndedWith, [&p](int c, int r) { return p.Owner(c, r); });
    for (const TScreenCell& cell : cells3d)
        text += "cell3d " + std::to_string(cell.Column) + " " + std::to_string(cell.Row) + " " +
                std::to_string(cell.X) + " " + std::to_string(cell.Y) + "\n";
    return text;
}

std::string FieldDumpText(const TGkuvek& engine, int ended)
{
    return DumpLines(engine, engine.Current, ended, [&engine](int c, int r) { return engine.Owner(c, r); });
}

QString BoardDumpFile() { return qEnvironmentVariable("KUVEK_BOARD_DUMP"); }

void WriteBoardDump(const QString& file, const TGkuvek& engine, const std::vector<TScreenCell>& cells3d,
                    const std::string& extra)
{
    WriteDumpText(file, BoardDumpText(engine, cells3d) + extra);
}

void WriteDumpText(const QString& file, const std::string& text)
{
    const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
    QFile old(file);
    // A file that cannot be opened, such as one not yet there, counts as different and is written.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return;
    ReplaceFile(file, bytes);
}
