#include "board_dump.h"

#include "file_replace.h"

std::string BoardDumpText(const TGkuvek& engine)
{
    // The history's position: an undo or redo tells of it before it is put on the field.
    const TGamePosition p = engine.History.Position();
    std::string text = "state " + std::to_string(engine.State) + "\ncurrent " + std::to_string(p.Current) +
                       "\nended " + std::to_string(engine.EndedWith) + "\nsize " + std::to_string(engine.FieldWidth) +
                       " " + std::to_string(engine.FieldHeight) + "\n";
    for (int r = 1; r <= engine.FieldHeight; ++r) {
        for (int c = 1; c <= engine.FieldWidth; ++c)
            text += engine.CellExists(c, r) == 0 ? '.' : static_cast<char>('0' + p.Owner(c, r));
        text += '\n';
    }
    return text;
}

QString BoardDumpFile() { return qEnvironmentVariable("KUVEK_BOARD_DUMP"); }

void WriteBoardDump(const QString& file, const TGkuvek& engine)
{
    const std::string text = BoardDumpText(engine);
    ReplaceFile(file, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}
