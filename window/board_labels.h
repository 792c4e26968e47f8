#pragma once
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

// "Coordinates" on the flat board: the column letters a.. above the cells and the row numbers 1.. to their left,
// along the two edges that meet at a1 (row 1 is the flat board's top row), in a margin of LabelMargin(cell) pixels.
int LabelMargin(int cell);
int LabelFontSize(int cell);

struct TBoardLabel {
    QRect Box;
    QString Text;
};
// The labels of cols x rows cells of size `cell` that fill `board`, in the coordinates `board` is given in.
std::vector<TBoardLabel> BoardLabels(const QRect& board, int cols, int rows, int cell);

// The labels as a control of their own under the board's image, so that the picture on the image, and what a click
// on it hits, stay what they are. It takes no clicks.
class TBoardLabels final : public QWidget {
public:
    explicit TBoardLabels(QWidget* parent);
    // Stands around `board` (the image's geometry) and shows its labels.
    void ShowAround(const QRect& board, int cols, int rows, int cell);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect board_;
    int cols_ = 0, rows_ = 0, cell_ = 1;
};
