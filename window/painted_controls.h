#pragma once
#include <QWidget>

#include <cstdint>

// Small controls the form draws itself; colours are 24-bit RGB.

// A filled figure with a 1-pixel black outline.
class TShape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Ellipse, Circle, RoundSquare };
    TShape(Kind kind, QWidget* parent = nullptr);

    void SetBrushColor(std::uint32_t rgb);
    std::uint32_t BrushColor() const { return brush_; }
    void SetHatched(bool hatched);
    void SetPenStyle(Qt::PenStyle style);

signals:
    void MouseDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Kind kind_;
    std::uint32_t brush_ = 0xFFFFFF;
    bool hatched_ = false;
    Qt::PenStyle pen_ = Qt::SolidLine;
};

// A frame with a raised or lowered look.
class TBevel : public QWidget {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent = nullptr);
    void SetLowered(bool lowered);
    bool Lowered() const { return lowered_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lowered_ = false;
};

// A panel whose outer bevel is raised or lowered; a click on it is reported.
class TPanel : public TBevel {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

signals:
    void MouseDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A pie that fills clockwise from twelve o'clock as Progress goes from MinValue to MaxValue.
class TGauge : public QWidget {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent = nullptr);

    void SetForeColor(std::uint32_t rgb);
    void SetBackColor(std::uint32_t rgb);
    void SetRange(int minValue, int maxValue);
    void SetProgress(int progress);
    std::uint32_t ForeColor() const { return fore_; }
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    int Progress() const { return progress_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t fore_ = 0x000000;
    std::uint32_t back_ = 0xFFFFFF;
    int min_ = 0, max_ = 100, progress_ = 0;
};
