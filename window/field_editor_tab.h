#pragma once
#include "player_look.h"

#include <tgkuvek.h>

#include <QWidget>

#include <cstdint>

class QPushButton;
class TBevel;
class TImage;
class TPanel;
class TShape;

// The "Kuvek field editor" tab: the cells of a custom field and the pen they are drawn with.
// "Apply" hands the field drawn to whoever listens; the tab keeps no game state of its own.
class TFieldEditorTab : public QWidget {
    Q_OBJECT
public:
    // A cell the pen makes a hole.
    static constexpr std::uint8_t HoleCell = 100;

    // The chips are drawn in the colours of `look`, which outlives the tab.
    explicit TFieldEditorTab(const TPlayerLook& look, QWidget* parent = nullptr);

    // Shows the field of `owners` and `exists` at cols x rows with the hole tool chosen.
    void Load(const TBoard& owners, const TBoard& exists, int cols, int rows);
    // Fits the cells to the room the tab gives them and draws them; the cell size is the fit's.
    int Redraw();
    // Fits the cells to their room for a field of cols x rows without drawing them.
    int Place(int cols, int rows);
    // The tools take the players' colours again.
    void ShowColours();

    const TBoard& Cells() const { return cells_; }
    std::uint8_t Pen() const { return pen_; }
    int CellSize() const { return cell_; }
    TImage* Field() const { return Image2; }

signals:
    // "Apply": the field drawn, as its chips and the cells that exist.
    void FieldChanged(const TBoard& owners, const TBoard& exists);

private:
    void SelectTool(std::uint8_t pen, QWidget* frame);
    void ClickCell(int x, int y);
    void Apply();

    const TPlayerLook& look_;
    TBoard cells_;
    std::uint8_t pen_ = 1;
    // The field as last loaded or applied: what "Back" shows again.
    TBoard owners_, exists_;
    int cols_ = 0, rows_ = 0, cell_ = 33;

    TImage* Image2 = nullptr;
    QPushButton *Button8 = nullptr, *Button5 = nullptr, *Button6 = nullptr;
    TPanel *Panel2 = nullptr, *Panel3 = nullptr;
    TBevel *Bevel3 = nullptr, *Bevel5 = nullptr, *Bevel6 = nullptr;
    TShape *Shape2 = nullptr, *Shape3 = nullptr, *Shape4 = nullptr, *Shape5 = nullptr, *Shape6 = nullptr;
};
