/*
 * Lets the user draw a custom field on a tab of TForm1. EditorCells is the working copy:
 * LoadEditor fills it from CustomOwners and CustomExists, clicks and Reset change it, and
 * RedrawEditor paints it. Only Button6Click writes it back to those two boards and on to the
 * engine, so edits that were not applied can be dropped by loading again.
 */
#include "board_fit.h"
#include "canvas_image.h"
#include "cell_painter.h"
#include "form_layout.h"
#include "painted_controls.h"
#include "tform1.h"

#include <QPushButton>

namespace {
// Shares one byte with the chip owners, so it must differ from 0 (an empty cell) and from each
// player number.
constexpr std::uint8_t HoleCell = 100;
}

// Creates the controls that the other editor methods use through member pointers, so it has to run
// before them.
void TForm1::BuildEditorTab()
{
    QWidget* tab = TabSheet3;
    Image2 = Placed(new TImage(tab), "Image2", 0, 0, 11 * 33 + 2, 9 * 33);
    Button8 = Placed(new QPushButton(tr("Reset"), tab), "Button8", 376, 8, 121, 33);
    Button5 = Placed(new QPushButton(tr("Back"), tab), "Button5", 376, 104, 121, 49);
    Button6 = Placed(new QPushButton(tr("Apply"), tab), "Button6", 504, 104, 105, 49);

    Panel2 = Placed(new TPanel(tab), "Panel2", 376, 176, 49, 49);
    Shape2 = Placed(new TShape(TShape::Kind::Circle, Panel2), "Shape2", 8, 8, 33, 33);
    Panel3 = Placed(new TPanel(tab), "Panel3", 432, 176, 49, 49);
    Shape3 = Placed(new TShape(TShape::Kind::Circle, Panel3), "Shape3", 8, 8, 33, 33);
    // The shape is a sibling made after its bevel, so Qt stacks it on top and it gets the clicks;
    // Shape2 and Shape3 are children of their panels instead.
    Bevel3 = Placed(new TBevel(tab), "Bevel3", 488, 176, 50, 50);
    Shape4 = Placed(new TShape(TShape::Kind::Circle, tab), "Shape4", 496, 184, 33, 33);
    Bevel5 = Placed(new TBevel(tab), "Bevel5", 544, 176, 50, 50);
    Shape5 = Placed(new TShape(TShape::Kind::Circle, tab), "Shape5", 552, 184, 33, 33);
    Bevel6 = Placed(new TBevel(tab), "Bevel6", 464, 240, 50, 50);
    Shape6 = Placed(new TShape(TShape::Kind::RoundSquare, tab), "Shape6", 472, 248, 33, 33);
    Shape6->SetHatched(true);
    Shape6->SetPenStyle(Qt::DashDotDotLine);

    connect(Image2, &TImage::MouseDown, this, [this](Qt::MouseButton b, int x, int y) { Image2MouseDown(b, x, y); });
    connect(Shape2, &TShape::MouseDown, this, [this] { Shape2MouseDown(); });
    // The circle covers 33 of the panel's 49 pixels, so clicks on the margin need their own
    // connection.
    connect(Panel2, &TPanel::MouseDown, this, [this] { Shape2MouseDown(); });
    connect(Shape3, &TShape::MouseDown, this, [this] { Shape3MouseDown(); });
    connect(Panel3, &TPanel::MouseDown, this, [this] { Shape3MouseDown(); });
    connect(Shape4, &TShape::MouseDown, this, [this] { Shape4MouseDown(); });
    connect(Shape5, &TShape::MouseDown, this, [this] { Shape5MouseDown(); });
    connect(Shape6, &TShape::MouseDown, this, [this] { Shape6MouseDown(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
}

// Each frame is compared with the chosen one, so lowering it raises the other four in the same
// pass.
void TForm1::SelectTool(std::uint8_t pen, QWidget* frame)
{
    EditorPen = pen;
    Panel2->SetLowered(frame == Panel2);
    Panel3->SetLowered(frame == Panel3);
    Bevel3->SetLowered(frame == Bevel3);
    Bevel5->SetLowered(frame == Bevel5);
    Bevel6->SetLowered(frame == Bevel6);
}

void TForm1::LoadEditor()
{
    SelectTool(HoleCell, Bevel6);
    EditorCells = CustomOwners;
    // The hole mark replaces the owner byte, so a chip stored on a missing cell is not shown.
    for (int i = 0; i < BoardBytes; ++i)
        if (CustomExists.bytes[i] == 0)
            EditorCells.bytes[i] = HoleCell;
    RedrawEditor();
}

void TForm1::RedrawEditor()
{
    // Comes before any drawing, because a resize gives Image2 a new, blank picture.
    PlaceBoard(*Image2, Engine->FieldWidth, Engine->FieldHeight, CellSize);
    QImage& canvas = Image2->Canvas();
    // Holes are skipped below, so without this fill a cell just turned into a hole would keep its
    // old look.
    CanvasRectangle(canvas, 0, 0, Image2->width(), Image2->height(), ButtonFace, ButtonFace);
    for (int c = 1; c <= Engine->FieldWidth; ++c)
        for (int r = 1; r <= Engine->FieldHeight; ++r) {
            const std::uint8_t value = EditorCells(c, r);
            if (value == HoleCell)
                continue;
            DrawCell2D(canvas, CellSize, c, r);
            if (value >= 1 && value <= MaxPlayers)
                DrawChip2D(canvas, CellSize, c, r, Look.Colors[value], false);
        }
    Image2->Changed();
}

void TForm1::Image2MouseDown(Qt::MouseButton, int x, int y)
{
    // Guards the division against a cell size of 0. With s = 33, a click at (70, 10) gives column
    // 3, row 1; one in the spare pixels past the last column is ignored.
    const int s = std::max<int>(CellSize, 1);
    const int c = x / s + 1, r = y / s + 1;
    if (c > Engine->FieldWidth || r > Engine->FieldHeight)
        return;
    std::uint8_t& cell = EditorCells(c, r);
    // A click on anything but an empty cell empties it whatever the pen, so replacing a chip or a
    // hole with something else takes two clicks.
    cell = cell != 0 ? 0 : EditorPen;
    RedrawEditor();
}

void TForm1::Shape2MouseDown() { SelectTool(1, Panel2); }
void TForm1::Shape3MouseDown() { SelectTool(2, Panel3); }
void TForm1::Shape4MouseDown() { SelectTool(3, Bevel3); }
void TForm1::Shape5MouseDown() { SelectTool(4, Bevel5); }
void TForm1::Shape6MouseDown() { SelectTool(HoleCell, Bevel6); }

void TForm1::Button6Click()
{
    // The field a search reads changes only while none runs.
    Engine->Stop();
    Engine->DefaultField = false;
    // Splits each byte in two: 100 becomes owner 0 and exists 0, 3 becomes owner 3 and exists 1,
    // and 0 becomes an empty cell that exists.
    for (int i = 0; i < BoardBytes; ++i) {
        const std::uint8_t value = EditorCells.bytes[i];
        const bool hole = value == HoleCell;
        CustomOwners.bytes[i] = hole ? 0 : value;
        CustomExists.bytes[i] = hole ? 0 : 1;
    }
    Engine->StartOwners = CustomOwners;
    Engine->CellExists = CustomExists;
}

void TForm1::Button5Click() { LoadEditor(); }

void TForm1::Button8Click()
{
    // Every cell exists and is empty after this, but only in the working copy; Back still brings
    // the stored field back until Apply is pressed.
    EditorCells.Fill(0);
    RedrawEditor();
}
