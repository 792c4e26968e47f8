/*
 * Turns lines arriving on standard input into high-score entries and writes an answer for each to
 * standard output. The notifier calls Read, which gathers bytes in buffer_ and passes complete
 * lines to Enter, or to Refuse when they are too long. Enter waits inside the board's check while
 * the timer's AnswerBox fills in and accepts the input box, so name_ must be set before the timer
 * starts.
 */
#include "score_feed.h"

#include <high_scores.h>

#include <QApplication>
#include <QInputDialog>
#include <QWidget>

#include <cstdio>
#include <string>
#include <utility>

#include <unistd.h>

TScoreFeed::TScoreFeed(QWidget& window, THighScoreBoard& board)
    : window_(window), board_(board), input_(STDIN_FILENO, QSocketNotifier::Read)
{
    answer_.setInterval(5);
    connect(&answer_, &QTimer::timeout, this, [this] { AnswerBox(); });
    connect(&input_, &QSocketNotifier::activated, this, [this] { Read(); });
}

bool TScoreFeed::Wanted() { return qEnvironmentVariable("KUVEK_SCORE_FEED") == QLatin1String("1"); }

void TScoreFeed::Read()
{
    char chunk[4096];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
        input_.setEnabled(false);
        window_.close();
        return;
    }
    buffer_.append(chunk, n);
    // The input box runs the message loop: no line starts while another is being entered.
    input_.setEnabled(false);
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n');
        if (end < 0) {
            // No end of line yet: what is held never grows past one line.
            if (buffer_.size() > MaxLine) {
                // Refused once per line: 300 bytes without an end of line get one answer, and
                // later chunks of that line are dropped silently.
                if (!skipping_)
                    Refuse();
                skipping_ = true;
                buffer_.clear();
            }
            break;
        }
        const QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 1);
        // This is the tail of a line that has already had its answer.
        if (std::exchange(skipping_, false))
            continue;
        if (line.size() > MaxLine)
            Refuse();
        else
            Enter(line);
    }
    input_.setEnabled(true);
}

void TScoreFeed::Refuse()
{
    std::fputs("refused\n\n", stdout);
    std::fflush(stdout);
}

void TScoreFeed::Enter(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split('\t');
    bool number = false;
    const int score = fields.size() == 3 ? fields[2].toInt(&number) : -1;
    const bool table = fields.size() == 3 && (fields[0] == "LinesHigh" || fields[0] == "BlocksHigh");
    if (!table || !number || score < 0) {
        Refuse();
        return;
    }
    name_ = QString::fromUtf8(fields[1]);
    answer_.start();
    const int rank = board_.CheckHighScore(score, fields[0].toStdString());
    answer_.stop();
    std::string out = "rank " + std::to_string(rank) + "\n";
    for (int k = 1; k <= HighScoreEntries; ++k)
        out += HighScoreLine(board_.Table, k) + "\n";
    std::fputs((out + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void TScoreFeed::AnswerBox()
{
    // A tick that finds no input box open does nothing; the timer keeps running until the check
    // returns.
    if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
        box->setTextValue(name_);
        box->accept();
    }
}
