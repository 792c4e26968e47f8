#pragma once
#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

class QWidget;
class THighScoreBoard;

// For tests that run several games on one store: with KUVEK_SCORE_FEED=1 in the environment the game
// enters high scores read from its standard input, one a line ("section<TAB>name<TAB>score"), through
// the same check and input box as at the end of a game, the box answered with the name. After each it
// writes the rank and the table in memory to its standard output, ending with an empty line. At the
// end of the input the window closes. It can touch nothing but a high-score table: a line of another
// section, a score no game reaches or a line longer than MaxLine is answered "refused" and an empty line,
// and nothing is kept of it.
class TScoreFeed final : public QObject {
public:
    static constexpr qsizetype MaxLine = 256;

    TScoreFeed(QWidget& window, THighScoreBoard& board);
    static bool Wanted();

private:
    void Read();
    void Enter(const QByteArray& line);
    void Refuse();
    void AnswerBox();

    QWidget& window_;
    THighScoreBoard& board_;
    QSocketNotifier input_;
    QTimer answer_;
    QString name_;
    QByteArray buffer_;
    // The rest of a line over MaxLine is being skipped up to its end.
    bool skipping_ = false;
};
