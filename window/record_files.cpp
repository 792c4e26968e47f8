/*
 * Saves the game on the board to a record file and opens such a file for viewing. Saving turns
 * either the engine's game or a network joiner's copy into record text and replaces the chosen
 * file with it. Opening reads and parses the whole file first and touches the record being viewed
 * only once that has succeeded, so a bad file costs the user nothing.
 */
#include "file_replace.h"
#include "move_list.h"
#include "net_play.h"
#include "tform1.h"

#include <game_record.h>

#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QTabWidget>

QString TForm1::AskRecordFile(bool save)
{
    // A callback set in RecordFileName answers in place of the dialog; an empty answer from either
    // means that the user cancelled.
    if (RecordFileName)
        return RecordFileName(save);
    const QString filter = tr("Kuvek game records (*.kuvek);;All files (*)");
    return save ? QFileDialog::getSaveFileName(this, tr("Save game"), QString(), filter)
                : QFileDialog::getOpenFileName(this, tr("Open game"), QString(), filter);
}

void TForm1::SaveGameRecord()
{
    const TGkuvek* copy = Net->Joined() ? Net->Shown() : nullptr;
    // A game that has started can be saved before its first move, since only an idle engine with
    // an empty history is turned away.
    if (!copy && Engine->History.Entries().empty() && Engine->State == StateIdle) {
        kuvek_->ShowNote(tr("There is no game to save."));
        return;
    }
    TGameRecord record = RecordOfGame(copy ? *copy : *Engine, QDate::currentDate().toString(Qt::ISODate).toStdString());
    if (copy) {
        // A joiner's copy has no moves of its own (it may have joined late or rejoined): its record starts from the
        // position on the board.
        record.History.Start(TGamePosition{copy->Owner, copy->Counts, copy->Current, 0});
        record.Result = Net->Joiner()->Winner();
    }
    const std::optional<std::string> text = FormatGameRecord(record);
    if (!text) {
        QMessageBox::warning(this, tr("Save game"), tr("This game starts from a position a record cannot hold."));
        return;
    }
    const QString file = AskRecordFile(true);
    if (file.isEmpty())
        return;
    const TReplaceResult result = ReplaceFile(file, QByteArrayView(text->data(), static_cast<qsizetype>(text->size())));
    if (result != TReplaceResult::Written) {
        QMessageBox::warning(this, tr("Save game"),
                             tr("The game could not be saved to %1 (%2).").arg(file, ReplaceResultText(result)));
        return;
    }
    kuvek_->ShowNote(tr("The game was saved to %1.").arg(QFileInfo(file).fileName()));
}

void TForm1::OpenGameRecord()
{
    if (View3D || PageControl1->currentWidget() != TabSheet1)
        PageControl1->setCurrentWidget(TabSheet1);
    const QString file = AskRecordFile(false);
    if (file.isEmpty())
        return;
    QFile in(file);
    const QFileInfo info(file);
    std::string text;
    QString fault;
    // The order matters: isFile is asked before open, so a folder or a FIFO is refused without
    // being opened, and the size is checked before readAll takes the content into memory.
    if (!info.isFile() || !in.open(QIODevice::ReadOnly))
        fault = tr("The file cannot be read.");
    else if (static_cast<std::size_t>(info.size()) > RecordMaxBytes)
        fault = tr("The file is too large for a record.");
    else
        text = in.readAll().toStdString();
    TRecordReading read;
    if (fault.isEmpty()) {
        read = ParseGameRecord(text);
        if (!read.Game)
            fault = read.Error.Line > 0 ? tr("Line %1: %2").arg(read.Error.Line).arg(QString::fromStdString(read.Error.Reason))
                                        : QString::fromStdString(read.Error.Reason);
    }
    if (!fault.isEmpty()) {
        // The game in play stays as it was.
        QMessageBox::warning(this, tr("Open game"), tr("The record %1 cannot be opened.").arg(info.fileName()) +
                                                        u'\n' + fault);
        return;
    }
    EndView();
    // An empty fault guarantees that read.Game holds a value here. The record has to be in place
    // before the move list and ViewMove below use it.
    record_ = std::move(*read.Game);
    ClearAnalysis();
    kuvek_->MoveList()->Show(record_->History, Look);
    ViewMove(0);
    kuvek_->MoveList()->Rows()->setFocus();
}
