#pragma once
#include <QObject>

#include <cstdint>
#include <functional>

class QWidget;
class TGkuvek;
class TImage;

// Keyboard play on the flat board. The arrow keys move a cursor cell, clamped to the field and
// stopping on holes too; Space or Enter does what a left click on that cell does; Escape drops a
// selected chip through the engine. The cursor shows as a frame over the board while the board has the
// focus; the frame is a control of its own, so the board's picture stays what was drawn on it. A mouse
// click puts the cursor on the clicked cell.
class TBoardKeys final : public QObject {
public:
    // `click` is the board's own left-click handler, given the pixel at the middle of the cell.
    TBoardKeys(TImage* board, TGkuvek& engine, const int& cellSize, std::function<void(int x, int y)> click);

    int Col() const { return col_; }
    int Row() const { return row_; }
    const QWidget* Frame() const { return frame_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Key(int key);
    void Clamp();
    void ShowFrame();

    TImage* board_;
    QWidget* frame_;
    TGkuvek& engine_;
    const int& cellSize_;
    std::function<void(int, int)> click_;
    int col_ = 1;
    int row_ = 1;
};
