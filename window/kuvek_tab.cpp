/*
 * Lays out the game tab at fixed pixel positions and turns presses on it into signals. The
 * constructor builds every widget; the keyboard handler follows with AttachKeys, and Keys() is
 * null until then. Mouse and keys both end in BoardPressed, so a listener handles one kind of
 * press. The tab holds no game state: Controls() lends its widgets for drawing, and ShowNote and
 * ShowColours fill in texts and colours. Clicks on Undo, Redo and Hint are not connected here;
 * those buttons are handed out by getters.
 */
#include "kuvek_tab.h"

#include "board_hint.h"
#include "board_keys.h"
#include "canvas_image.h"
#include "cell_painter.h"
#include "form_layout.h"
#include "move_list.h"
#include "painted_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

// Each widget gets the tab or one of its group boxes as parent, and Qt deletes it with that
// parent. Positions inside a box count from the box's own corner.
TKuvekTab::TKuvekTab(QWidget* parent) : QWidget(parent)
{
    QWidget* tab = this;
    // 365 by 297 pixels, which ends left of the buttons at 376 and above the boxes at 304.
    Image1 = Placed(new TImage(tab), "Image1", 0, 0, 11 * 33 + 2, 9 * 33);
    Bevel1 = Placed(new TBevel(tab), "Bevel1", 272, 304, 97, 81);
    Gauge1 = Placed(new TGauge(tab), "Gauge1", 296, 320, 49, 49);
    Gauge1->SetBackColor(ButtonFace);
    Gauge1->SetProgress(0);
    // Covers the same square as Gauge1. Qt puts later siblings on top, so the order of creation
    // matters here.
    Shape1 = Placed(new TShape(TShape::Kind::Ellipse, tab), "Shape1", 296, 320, 49, 49);
    for (QWidget* indicator : std::initializer_list<QWidget*>{Bevel1, Gauge1, Shape1})
        indicator->hide();

    Button1 = Placed(new QPushButton(tr("New game"), tab), "Button1", 376, 48, 241, 33);
    SetFontPixelSize(Button1, 13);
    Button1->setToolTip(tr("Начать новую игру"));
    Button7 = Placed(new QPushButton(tr("Stop game"), tab), "Button7", 376, 80, 241, 33);
    SetFontPixelSize(Button7, 13);
    edit3 = Placed(new QLineEdit(tab), "edit3", 376, 16, 241, 21);
    // A note longer than the line shows its beginning, where it says what happened.
    connect(edit3, &QLineEdit::textChanged, edit3, [line = edit3] { line->setCursorPosition(0); });
    // In the free space between "Stop game" and "Matches won:".
    Undo = Placed(new QPushButton(tr("Undo"), tab), "UndoButton", 376, 120, 79, 25);
    // Three buttons 79 wide with gaps of 2 fill the 241 pixels of the rows above: the last one
    // ends at 538 + 79 = 617, as they do.
    Redo = Placed(new QPushButton(tr("Redo"), tab), "RedoButton", 457, 120, 79, 25);
    Hint = Placed(new QPushButton(tr("Hint"), tab), "HintButton", 538, 120, 79, 25);
    // The room left between those and "Matches won:".
    moveList_ = Placed(new TMoveList(tab), "MoveList", 376, 148, 241, 66);

    scrbox = Placed(new QGroupBox(tr("Kuvek of players"), tab), "scrbox", 0, 304, 265, 83);
    scrbox->hide();
    // ShowColours replaces the texts of these labels, and of those under "Matches won:", with the
    // players' names.
    Label1 = PlacedLabel(scrbox, "Label1", QStringLiteral("Label1"), 8, 16, 70);
    edit1 = Placed(new QLineEdit(QStringLiteral("0"), scrbox), "edit1", 80, 16, 49, 21);
    Label2 = PlacedLabel(scrbox, "Label2", QStringLiteral("Label2"), 136, 16, 70);
    edit2 = Placed(new QLineEdit(QStringLiteral("0"), scrbox), "edit2", 208, 16, 49, 21);
    Label3 = PlacedLabel(scrbox, "Label3", QStringLiteral("Label3"), 8, 48, 70);
    Edit4 = Placed(new QLineEdit(QStringLiteral("0"), scrbox), "Edit4", 80, 48, 49, 21);
    Label4 = PlacedLabel(scrbox, "Label4", QStringLiteral("Label4"), 136, 48, 70);
    Edit5 = Placed(new QLineEdit(QStringLiteral("0"), scrbox), "Edit5", 208, 48, 49, 21);

    // PlaceNetButtons finds this box by its object name and puts its controls in the right half,
    // so neither the name nor the free space there can change alone.
    GroupBox10 = Placed(new QGroupBox(tr("Matches won:"), tab), "GroupBox10", 376, 216, 241, 169);
    Label12 = PlacedLabel(GroupBox10, "Label12", QStringLiteral("Label12"), 8, 16, 78);
    Label13 = PlacedLabel(GroupBox10, "Label13", QStringLiteral("Label13"), 8, 40, 78);
    Label14 = PlacedLabel(GroupBox10, "Label14", QStringLiteral("Label14"), 8, 64, 78);
    Label15 = PlacedLabel(GroupBox10, "Label15", QStringLiteral("Label15"), 8, 88, 78);
    Edit6 = Placed(new QLineEdit(QStringLiteral("0"), GroupBox10), "Edit6", 88, 16, 49, 21);
    Edit7 = Placed(new QLineEdit(QStringLiteral("0"), GroupBox10), "Edit7", 88, 40, 49, 21);
    Edit8 = Placed(new QLineEdit(QStringLiteral("0"), GroupBox10), "Edit8", 88, 64, 49, 21);
    Edit9 = Placed(new QLineEdit(QStringLiteral("0"), GroupBox10), "Edit9", 88, 88, 49, 21);
    Button3 = Placed(new QPushButton(tr("Reset"), GroupBox10), "Button3", 16, 120, 209, 25);

    // What only shows the game's state takes no typing.
    for (QLineEdit* shown : {edit3, edit1, edit2, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9})
        shown->setReadOnly(true);

    // The button is dropped: whichever one MouseDown reports counts as a press.
    connect(Image1, &TImage::MouseDown, this, [this](Qt::MouseButton, int x, int y) { emit BoardPressed(x, y); });
    connect(Button1, &QPushButton::clicked, this, &TKuvekTab::NewGameRequested);
    connect(Button7, &QPushButton::clicked, this, &TKuvekTab::StopRequested);
    connect(Button3, &QPushButton::clicked, this, &TKuvekTab::ResetWonRequested);
    hint_ = new TBoardHint(this);
}

// Call it once, when the engine exists: each call makes another TBoardKeys, and keys_ points to
// the latest.
void TKuvekTab::AttachKeys(TGkuvek& engine, const int& cellSize)
{
    keys_ = new TBoardKeys(Image1, engine, cellSize, [this](int x, int y) { emit BoardPressed(x, y); });
}

// The values are matched to the fields by position, so their order is that of TKuvekTabControls.
// The arrays start with a null so that player n stands at index n.
TKuvekTabControls TKuvekTab::Controls() const
{
    return {Image1, Bevel1, Gauge1, Shape1, edit3, scrbox, {nullptr, Label1, Label2, Label3, Label4},
            {nullptr, edit1, edit2, Edit4, Edit5}, {nullptr, Edit6, Edit7, Edit8, Edit9}};
}

void TKuvekTab::ShowNote(const QString& text) { edit3->setText(text); }

void TKuvekTab::ShowColours(const TPlayerLook& look)
{
    const std::array<QLabel*, MaxPlayers + 1> scoreLabels{nullptr, Label1, Label2, Label3, Label4};
    const std::array<QLabel*, MaxPlayers + 1> wonLabels{nullptr, Label12, Label13, Label14, Label15};
    for (int n = 1; n <= MaxPlayers; ++n) {
        // The same factor of 1.5 is used for the seat labels in TNetPanel::ShowSeat, which keeps a
        // player's text colour alike in both places.
        const QColor text = RgbColor(ScaleColor(look.Colors[n], 1.5));
        for (QLabel* label : {scoreLabels[n], wonLabels[n]}) {
            label->setText(look.Names[n]);
            QPalette palette = label->palette();
            // The disabled group is not touched, so a disabled label keeps its usual look.
            palette.setColor(QPalette::Active, QPalette::WindowText, text);
            palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
            label->setPalette(palette);
        }
    }
    for (QGroupBox* box : {scrbox, GroupBox10}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, RgbColor(0xDDDDDD));
        box->setPalette(palette);
        // Makes Qt paint the Window colour set above behind the box's contents.
        box->setAutoFillBackground(true);
    }
}


