/*
 * Provides the field editor as a widget that works without the engine. Load stores a field and
 * merges it into cells_, where one byte holds either a chip's owner or HoleCell; clicks edit
 * cells_ and Redraw paints it. Apply splits cells_ into owners_ and exists_ again and emits them,
 * which also makes them the state that Back returns to.
 */
#include "field_editor_tab.h"

#include "board_fit.h"
#include "canvas_image.h"
#include "cell_painter.h"
#include "form_layout.h"
#include "painted_controls.h"

#include <QPushButton>

// The tools get no colours here; ShowColours has to be called for that, at the start and after
// each change of `look`.
TFieldEditorTab::TFieldEditorTab(const TPlayerLook& look, QWidget* parent) : QWidget(parent), look_(look)
{
    Image2 = Placed(new TImage(this), "Image2", 0, 0, 11 * 33 + 2, 9 * 33);
    Button8 = Placed(new QPushButton(tr("Reset"), this), "Button8", 376, 8, 121, 33);
    Button5 = Placed(new QPushButton(tr("Back"), this), "Button5", 376, 104, 121, 49);
    Button6 = Placed(new QPushButton(tr("Apply"), this), "Button6", 504, 104, 105, 49);

    Panel2 = Placed(new TPanel(this), "Panel2", 376, 176, 49, 49);
    Shape2 = Placed(new TShape(TShape::Kind::Circle, Panel2), "Shape2", 8, 8, 33, 33);
    Panel3 = Placed(new TPanel(this), "Panel3", 432, 176, 49, 49);
    Shape3 = Placed(new TShape(TShape::Kind::Circle, Panel3), "Shape3", 8, 8, 33, 33);
    Bevel3 = Placed(new TBevel(this), "Bevel3", 488, 176, 50, 50);
    Shape4 = Placed(new TShape(TShape::Kind::Circle, this), "Shape4", 496, 184, 33, 33);
    Bevel5 = Placed(new TBevel(this), "Bevel5", 544, 176, 50, 50);
    Shape5 = Placed(new TShape(TShape::Kind::Circle, this), "Shape5", 552, 184, 33, 33);
    Bevel6 = Placed(new TBevel(this), "Bevel6", 464, 240, 50, 50);
    Shape6 = Placed(new TShape(TShape::Kind::RoundSquare, this), "Shape6", 472, 248, 33, 33);
    Shape6->SetHatched(true);
    Shape6->SetPenStyle(Qt::DashDotDotLine);

    connect(Image2, &TImage::MouseDown, this, [this](Qt::MouseButton, int x, int y) { ClickCell(x, y); });
    connect(Shape2, &TShape::MouseDown, this, [this] { SelectTool(1, Panel2); });
    connect(Panel2, &TPanel::MouseDown, this, [this] { SelectTool(1, Panel2); });
    connect(Shape3, &TShape::MouseDown, this, [this] { SelectTool(2, Panel3); });
    connect(Panel3, &TPanel::MouseDown, this, [this] { SelectTool(2, Panel3); });
    connect(Shape4, &TShape::MouseDown, this, [this] { SelectTool(3, Bevel3); });
    connect(Shape5, &TShape::MouseDown, this, [this] { SelectTool(4, Bevel5); });
    connect(Shape6, &TShape::MouseDown, this, [this] { SelectTool(HoleCell, Bevel6); });
    // Load receives the tab's own boards, so storing them changes nothing; what it resets is
    // cells_ and the chosen tool.
    connect(Button5, &QPushButton::clicked, this, [this] { Load(owners_, exists_, cols_, rows_); });
    connect(Button6, &QPushButton::clicked, this, [this] { Apply(); });
    connect(Button8, &QPushButton::clicked, this, [this] {
        // Touches only the working cells, so Back can undo it.
        cells_.Fill(0);
        Redraw();
    });
}

void TFieldEditorTab::SelectTool(std::uint8_t pen, QWidget* frame)
{
    pen_ = pen;
    Panel2->SetLowered(frame == Panel2);
    Panel3->SetLowered(frame == Panel3);
    Bevel3->SetLowered(frame == Bevel3);
    Bevel5->SetLowered(frame == Bevel5);
    Bevel6->SetLowered(frame == Bevel6);
}

void TFieldEditorTab::ShowColours()
{
    // Indexed by player number, hence the unused slot 0. A larger MaxPlayers needs a further shape
    // here, or the loop would reach a null entry.
    const std::array<TShape*, MaxPlayers + 1> tools{nullptr, Shape2, Shape3, Shape4, Shape5};
    for (int n = 1; n <= MaxPlayers; ++n)
        tools[n]->SetBrushColor(look_.Colors[n]);
}

// Keeps copies for Back before merging the two boards, so the caller's boards need not outlive the
// call.
void TFieldEditorTab::Load(const TBoard& owners, const TBoard& exists, int cols, int rows)
{
    owners_ = owners;
    exists_ = exists;
    cols_ = cols;
    rows_ = rows;
    SelectTool(HoleCell, Bevel6);
    cells_ = owners;
    // Runs over the raw bytes of the whole board, not just cols x rows, as Apply does when it
    // splits them again.
    for (int i = 0; i < BoardBytes; ++i)
        if (exists.bytes[i] == 0)
            cells_.bytes[i] = HoleCell;
    Redraw();
}

// Leaves cols_ and rows_ alone, so the next Redraw fits the cells to the loaded field once more.
int TFieldEditorTab::Place(int cols, int rows)
{
    PlaceBoard(*Image2, cols, rows, cell_);
    return cell_;
}

int TFieldEditorTab::Redraw()
{
    // Sets cell_ and the size of Image2, which the fill and the cells below depend on. Before the
    // first Load the field is 0 x 0 and no cell is drawn.
    Place(cols_, rows_);
    QImage& canvas = Image2->Canvas();
    CanvasRectangle(canvas, 0, 0, Image2->width(), Image2->height(), ButtonFace, ButtonFace);
    for (int c = 1; c <= cols_; ++c)
        for (int r = 1; r <= rows_; ++r) {
            const std::uint8_t value = cells_(c, r);
            if (value == HoleCell)
                continue;
            DrawCell2D(canvas, cell_, c, r);
            // Chips are drawn over their cell, and 0 leaves the cell empty. Colours are read from
            // look_ each time, so a changed look appears at the next Redraw.
            if (value >= 1 && value <= MaxPlayers)
                DrawChip2D(canvas, cell_, c, r, look_.Colors[value], false);
        }
    Image2->Changed();
    return cell_;
}

void TFieldEditorTab::ClickCell(int x, int y)
{
    const int s = std::max<int>(cell_, 1);
    // With cells of 20 pixels, (59, 20) gives 59 / 20 + 1 = 3 and 20 / 20 + 1 = 2: column 3, row
    // 2.
    const int c = x / s + 1, r = y / s + 1;
    if (c > cols_ || r > rows_)
        return;
    std::uint8_t& cell = cells_(c, r);
    // The pen marks empty cells only; a chip or hole is first cleared to 0, and a second click
    // then applies the pen.
    cell = cell != 0 ? 0 : pen_;
    Redraw();
}

void TFieldEditorTab::Apply()
{
    for (int i = 0; i < BoardBytes; ++i) {
        const std::uint8_t value = cells_.bytes[i];
        // A hole is stored with owner 0, so no chip is ever handed over on a cell that does not
        // exist.
        const bool hole = value == HoleCell;
        owners_.bytes[i] = hole ? 0 : value;
        exists_.bytes[i] = hole ? 0 : 1;
    }
    // Sent after both boards are complete, since listeners get references to the tab's own copies.
    emit FieldChanged(owners_, exists_);
}
