/*
 * Builds the pages of the two 3D tabs, adds them to the window's tab widget and lends their
 * controls to a 3D presentation. Both pages share one OpenGL panel, created on the first and
 * re-parented by MovePanel. Where the panel is and which page shows are read from the widgets each
 * time, so no flag has to be kept in step. The widgets belong to their Qt parents; FillControls
 * and the getters pass out plain pointers.
 */
#include "tabs3d.h"

#include "form_layout.h"
#include "move_list.h"
#include "radio_group.h"

#include <tgkuvek.h>
#include <tglpanel.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <utility>

T3DTabs::T3DTabs(QTabWidget* pages, QObject* parent) : QObject(parent), pages_(pages)
{
    // Created without a parent because addTab re-parents the page into the tab widget, which then
    // owns it.
    kuvekPage_ = new QWidget;
    kuvekPage_->setObjectName(QStringLiteral("TabSheet4"));
    pages->addTab(kuvekPage_, QStringLiteral("3D Kuvek"));
    linesPage_ = new QWidget;
    linesPage_->setObjectName(QStringLiteral("TabSheet5"));
    pages->addTab(linesPage_, QStringLiteral("3D Lines"));

    QWidget* tab = kuvekPage_;
    // The OpenGL panel moves between the two 3D tabs; the 3D presentation draws into it.
    GLPanel1 = Placed(new TGLPanel(tab), "GLPanel1", 0, 0, 433, 377);
    GLPanel1->SetGLColorBits(24);
    GLPanel1->SetGLDepthBits(24);
    // The strip left under the panel.
    moveList_ = Placed(new TMoveList(tab), "MoveList3D", 0, 378, 433, 16);
    moveList_->SetOneLine();
    Button11 = Placed(new QPushButton(tr("New game"), tab), "Button11", 440, 8, 177, 33);
    Button10 = Placed(new QPushButton(tr("Stop the game"), tab), "Button10", 440, 44, 177, 33);
    Button13 = Placed(new QPushButton(QStringLiteral("LOGO!"), tab), "Button13", 440, 80, 177, 25);
    Button15 = Placed(new QPushButton(QStringLiteral("+"), tab), "Button15", 440, 112, 41, 25);
    Button16 = Placed(new QPushButton(QStringLiteral("-"), tab), "Button16", 488, 112, 41, 25);
    FramesLabel = PlacedLabel(tab, "FramesLabel", tr("Frames per sec:"), 440, 148, 96);
    Edit10 = Placed(new QLineEdit(tab), "Edit10", 536, 144, 81, 21);
    Edit10->setReadOnly(true);
    GroupBox11 = Placed(new QGroupBox(tr("Kuvek of players"), tab), "GroupBox11", 440, 176, 177, 129);
    const char* labelNames[] = {"Label16", "Label17", "Label18", "Label19"};
    const char* editNames[] = {"Edit11", "Edit12", "Edit13", "Edit14"};
    const QString captions[] = {tr("borwn: "), tr("синего:"), tr("зеленого:"),
                                tr("пурпурного:")};
    QLabel** labels[] = {&Label16, &Label17, &Label18, &Label19};
    QLineEdit** edits[] = {&Edit11, &Edit12, &Edit13, &Edit14};
    // Entry k belongs to player k + 1, and each name table has four entries, so MaxPlayers must
    // not exceed four. Rows are 26 pixels apart: for k = 3 the edit starts at 16 + 78 = 94 and
    // ends at 115, inside the box's height of 129.
    for (int k = 0; k < MaxPlayers; ++k) {
        *labels[k] = PlacedLabel(GroupBox11, labelNames[k], captions[k], 8, 20 + 26 * k, 88);
        *edits[k] = Placed(new QLineEdit(QStringLiteral("0"), GroupBox11), editNames[k], 104, 16 + 26 * k, 57, 21);
    }
    Edit15 = Placed(new QLineEdit(QStringLiteral("Edit15"), tab), "Edit15", 440, 320, 177, 21);
    // Below the heap figure, the last free place beside the panel.
    Undo3DButton = Placed(new QPushButton(tr("Undo"), tab), "Undo3DButton", 440, 348, 57, 25);
    Redo3DButton = Placed(new QPushButton(tr("Redo"), tab), "Redo3DButton", 500, 348, 57, 25);
    Hint3DButton = Placed(new QPushButton(tr("Hint"), tab), "Hint3DButton", 560, 348, 57, 25);

    QWidget* lines = linesPage_;
    Button18 = Placed(new QPushButton(tr("New game"), lines), "Button18", 440, 8, 177, 33);
    RadioGroup5 = Placed(new TRadioGroup(tr("Select Game Type:"),
                                         {QStringLiteral("Lines"), QStringLiteral("Blocks")}, lines),
                         "RadioGroup5", 440, 48, 177, 65);
    // Index 0 is "Lines" and 1 is "Blocks"; ShowGameType relies on this order.
    RadioGroup5->SetItemIndex(0);
    LinesUndoButton = Placed(new QPushButton(tr("Undo"), lines), "LinesUndoButton", 440, 118, 87, 25);
    LinesUndoButton->setEnabled(false);
    LinesHintButton = Placed(new QPushButton(tr("Hint"), lines), "LinesHintButton", 530, 118, 87, 25);
    // The table lost the height of the two buttons above it; fifteen entries still fit.
    Memo1 = Placed(new QPlainTextEdit(lines), "Memo1", 440, 148, 177, 229);
    Memo1->setReadOnly(true);

    // What only shows the game's state takes no typing.
    for (QLineEdit* shown : {Edit10, Edit11, Edit12, Edit13, Edit14, Edit15})
        shown->setReadOnly(true);

    // Only these two clicks become signals; the other buttons are reached through the getters or
    // FillControls.
    connect(Button10, &QPushButton::clicked, this, &T3DTabs::StopRequested);
    connect(Button11, &QPushButton::clicked, this, &T3DTabs::NewGameRequested);
}

// Sets only the tabs' own fields and leaves the rest of the struct as the caller had it.
void T3DTabs::FillControls(T3DTabControls& c)
{
    c.Tabs = this;
    c.GLPanel1 = GLPanel1;
    c.Button10 = Button10;
    c.Button13 = Button13;
    c.Button15 = Button15;
    c.Button16 = Button16;
    c.Button18 = Button18;
    c.LinesUndoButton = LinesUndoButton;
    c.LinesHintButton = LinesHintButton;
    c.RadioGroup5 = RadioGroup5;
    c.Edit10 = Edit10;
    // Slot 0 stays null so that the index is the player's number; a loop over these arrays has to
    // start at 1.
    c.ScoreLabels = {nullptr, Label16, Label17, Label18, Label19};
    c.ScoreEdits = {nullptr, Edit11, Edit12, Edit13, Edit14};
    c.Memo1 = Memo1;
}

bool T3DTabs::LinesShown() const { return pages_->currentWidget() == linesPage_; }

// After a switch from "3D Kuvek" to "3D Lines" this is false until MovePanel(true) has run, as the
// panel's parent is still the old page.
bool T3DTabs::PanelShown() const
{
    QWidget* page = pages_->currentWidget();
    return (page == kuvekPage_ || page == linesPage_) && GLPanel1->parentWidget() == page;
}

void T3DTabs::MovePanel(bool toLines)
{
    QWidget* page = toLines ? linesPage_ : kuvekPage_;
    if (GLPanel1->parentWidget() == page)
        return;
    // Read before setParent, which moves the widget to (0, 0) of its new parent. Taking the
    // current geometry also keeps a size changed since construction.
    const QRect place = GLPanel1->geometry();
    GLPanel1->setParent(page);
    GLPanel1->setGeometry(place);
    // setParent hides a widget.
    GLPanel1->show();
}

void T3DTabs::WhenPageChanged(QObject* context, std::function<void()> changed)
{
    // A queued call runs after the change, and two quick changes give two calls, so `changed`
    // should ask for the page shown at that moment. A change made while the tab widget's signals
    // are blocked, as in TForm1::SetActivePage, gives no call.
    connect(pages_, &QTabWidget::currentChanged, context, [changed = std::move(changed)] { changed(); },
            Qt::QueuedConnection);
}

void T3DTabs::EnableScrolling(bool on)
{
    Button15->setEnabled(on);
    Button16->setEnabled(on);
}

void T3DTabs::ShowGameType(bool blocks) { RadioGroup5->SetItemIndex(blocks ? 1 : 0); }

void T3DTabs::ShowHeap(const QString& text) { Edit15->setText(text); }

