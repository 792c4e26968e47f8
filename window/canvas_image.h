#pragma once
#include <QImage>
#include <QWidget>

// An image control with a canvas of its own size that keeps what is drawn on it.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Draw on it, then call Changed so that the control shows it.
    QImage& Canvas() { return picture_; }
    const QImage& Canvas() const { return picture_; }
    void Changed() { update(); }
    // The room the image may take; it takes the part of it that its picture needs (PlaceBoard).
    void SetArea(const QRect& area) { area_ = area; }
    QRect Area() const { return area_.isValid() ? area_ : geometry(); }

signals:
    void MouseDown(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage picture_;
    QRect area_;
};
