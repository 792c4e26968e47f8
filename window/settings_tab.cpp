/*
 * Builds the settings page at fixed pixel positions and moves values between its widgets and a
 * TStoredSettings. Show copies a struct into the boxes and Current reads them back into a fresh
 * one; neither touches the store, so the widgets are the page's own state. Button clicks leave as
 * signals without changing anything here, and the receiver can then call Current, or Show to put
 * its own values back. Players are numbered from 1, with entry 0 of each player array left empty.
 * Names and colours are read through the look_ reference when the page is built and again in
 * ShowColours.
 */
#include "settings_tab.h"

#include "form_layout.h"
#include "radio_group.h"

#include <expert_search.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

QSpinBox* PlacedSpin(QWidget* parent, const char* name, int x, int y, int width, int lo, int hi, int value)
{
    auto* spin = Placed(new QSpinBox(parent), name, x, y, width, 22);
    // The range goes first because setValue clamps to the range in force. A new QSpinBox holds 0
    // to 99, so a larger start value would be cut if the two calls changed places.
    spin->setRange(lo, hi);
    spin->setValue(value);
    return spin;
}

QCheckBox* PlacedCheck(QWidget* parent, const char* name, const QString& caption, int x, int y, bool checked,
                       int width = 97)
{
    auto* box = Placed(new QCheckBox(caption, parent), name, x, y, width, 17);
    // The box has no connections yet, so its starting state is announced to nobody.
    box->setChecked(checked);
    return box;
}

// The computer's level, 1..5 as numbers and the sixth choice by its name.
class LevelSpin final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Just the text changes: the box still holds ExpertLevel as an integer, so value(), the range
    // and the arrows work as for the other levels.
    QString textFromValue(int value) const override
    {
        return value == ExpertLevel ? ExpertText() : QSpinBox::textFromValue(value);
    }
    // The inverse of textFromValue, needed because the spin box turns its text back into a number
    // after typing. "expert" gives ExpertLevel, "4" goes to the base class.
    int valueFromText(const QString& text) const override
    {
        return text.compare(ExpertText(), Qt::CaseInsensitive) == 0 ? ExpertLevel : QSpinBox::valueFromText(text);
    }
    // Lets the word be typed letter by letter, which the base class would refuse as not a number.
    // With the English word, "Ex" is Intermediate, "expert" is Acceptable and "4" is left to the
    // base class.
    QValidator::State validate(QString& text, int& pos) const override
    {
        // Every string starts with the empty one, so an emptied field is excluded here and judged
        // by the base class.
        if (ExpertText().startsWith(text, Qt::CaseInsensitive) && !text.isEmpty())
            return text.size() == ExpertText().size() ? QValidator::Acceptable : QValidator::Intermediate;
        return QSpinBox::validate(text, pos);
    }

private:
    // Looked up in the context "TForm1", so the word shares the translation kept there. All three
    // overrides compare with this one text and so agree in any language.
    static QString ExpertText() { return QCoreApplication::translate("TForm1", "Expert"); }
};

// Position and names of one player's group. Box, Type, Computer, Level, LevelCaption and Lightened
// are object names; ComputerCaption alone is text for the player to read, still untranslated.
struct PlayerBoxNames {
    const char* Box;
    int X, Y;
    const char* Type;
    const char* Computer;
    const char* ComputerCaption;
    const char* Level;
    const char* LevelCaption;
    const char* Lightened;
};

// Indexed by player number, whose order the numbers in the object names do not follow: player 1
// has RadioGroup3 and SpinEdit5. The groups form two columns and two rows; at 305 by 92 each, they
// leave 7 pixels across (312 - 305) and 4 down (296 - 200 - 92). QT_TRANSLATE_NOOP merely marks
// the captions for the translators, and the constructor's tr() translates them.
constexpr PlayerBoxNames PlayerBoxTable[MaxPlayers + 1] = {
    {},
    {"GroupBox6", 0, 200, "RadioGroup3", "GroupBox7",
     QT_TRANSLATE_NOOP("TSettingsTab", "Computer settings"), "SpinEdit5", "LevelCaption1", "CheckBox4"},
    {"GroupBox8", 312, 200, "RadioGroup4", "GroupBox9",
     QT_TRANSLATE_NOOP("TSettingsTab", "Computer settings"), "SpinEdit6", "LevelCaption2", "CheckBox5"},
    {"GroupBox4", 0, 296, "RadioGroup1", "GroupBox5",
     QT_TRANSLATE_NOOP("TSettingsTab", "Computer settings"), "SpinEdit4", "LevelCaption3", "CheckBox3"},
    {"GroupBox2", 312, 296, "RadioGroup2", "GroupBox3",
     QT_TRANSLATE_NOOP("TSettingsTab", "Computer setings"), "SpinEdit3", "LevelCaption4", "CheckBox1"},
};

} // namespace

TSettingsTab::TSettingsTab(const TPlayerLook& look, QWidget* parent) : QWidget(parent), look_(look)
{
    QWidget* tab = this;
    GroupBox1 = Placed(new QGroupBox(tr("Misc:"), tab), "GroupBox1", 0, 0, 209, 185);
    Label5 = PlacedLabel(GroupBox1, "Label5", tr("Field's dimensions:"), 16, 24, 180);
    Label6 = PlacedLabel(GroupBox1, "Label6", tr("horz:"), 16, 48, 32);
    Label7 = PlacedLabel(GroupBox1, "Label7", tr("vert:"), 104, 48, 46);
    // The lower bound 2 and the board's own maximum hold for Show too: a stored size outside them
    // is clamped by the box, and Current then returns the clamped one.
    SpinEdit1 = PlacedSpin(GroupBox1, "SpinEdit1", 48, 48, 41, 2, MaxColumns, 5);
    SpinEdit2 = PlacedSpin(GroupBox1, "SpinEdit2", 152, 48, 41, 2, MaxRows, 5);
    // Rows 22 apart, so that a fifth fits in the group.
    CheckBox2 = PlacedCheck(GroupBox1, "CheckBox2", tr("delay"), 16, 74, true, 81);
    CheckBox6 = PlacedCheck(GroupBox1, "CheckBox6", tr("autorun"), 104, 74, false);
    CheckBox7 = PlacedCheck(GroupBox1, "CheckBox7", tr("default field"), 16, 96, false);
    CheckBox12 = PlacedCheck(GroupBox1, "CheckBox12", tr("sounds"), 16, 118, false);
    ShowLastMoveBox = PlacedCheck(GroupBox1, "ShowLastMoveBox", tr("Show last move"), 104, 118, true, 101);
    SymbolsCheck = PlacedCheck(GroupBox1, "SymbolsCheck", tr("Symbols"), 16, 140, false, 81);
    GridPointerCheck = PlacedCheck(GroupBox1, "GridPointerCheck", tr("Grid pointer"), 104, 140, false, 97);
    // The last row ends at 162 + 17 = 179, inside the group's height of 185. The width 185 lets
    // the caption run across both columns.
    TabChangeStopsBox =
        PlacedCheck(GroupBox1, "TabChangeStopsBox", tr("Tab change stops the game"), 16, 162, false, 185);
    // Takes effect at once, like the look of the board: it is about leaving this tab.
    connect(TabChangeStopsBox, &QCheckBox::toggled, this, &TSettingsTab::TabChangeStopsToggled);
    // This box sends two signals: SymbolsToggled from here, then ViewOptionsToggled from the loop
    // at the end, in the order of connection.
    connect(SymbolsCheck, &QCheckBox::toggled, this, &TSettingsTab::SymbolsToggled);
    // In the free place of the right column, beside "default field".
    CoordinatesCheck = PlacedCheck(GroupBox1, "CoordinatesCheck", tr("Coordinates"), 104, 96, true, 101);
    connect(CoordinatesCheck, &QCheckBox::toggled, this, &TSettingsTab::CoordinatesToggled);

    Button2 = Placed(new QPushButton(tr("BACK"), tab), "Button2", 216, 8, 137, 49);
    Button4 = Placed(new QPushButton(tr("APPLY"), tab), "Button4", 216, 56, 137, 49);
    // "&&" shows one ampersand.
    Button12 = Placed(new QPushButton(tr("Apply&&Run"), tab), "Button12", 216, 104, 137, 41);
    Button14 = Placed(new QPushButton(tr("Store settings"), tab), "Button14", 216, 144, 137, 33);
    Button9 = Placed(new QPushButton(tr("valid resize"), tab), "Button9", 216, 176, 137, 17);

    GroupBox12 = Placed(new QGroupBox(tr("3 D"), tab), "GroupBox12", 416, 0, 209, 193);
    Label20 = PlacedLabel(GroupBox12, "Label20", tr("Qualityof 3D balls:"), 8, 22, 134);
    SpinEdit7 = PlacedSpin(GroupBox12, "SpinEdit7", 144, 19, 49, 2, 60, 10);
    CheckBox8 = PlacedCheck(GroupBox12, "CheckBox8", tr("Transparency"), 8, 48, true, 193);
    CheckBox9 = PlacedCheck(GroupBox12, "CheckBox9", tr("Stars on background"), 8, 72, true, 193);
    CheckBox10 = PlacedCheck(GroupBox12, "CheckBox10", tr("Comets"), 8, 96, true, 193);
    CheckBox11 = PlacedCheck(GroupBox12, "CheckBox11", tr("Textures"), 8, 120, true, 193);
    CheckBox13 = PlacedCheck(GroupBox12, "CheckBox13", tr("Scrolling"), 8, 144, false, 193);
    CheckBox14 = PlacedCheck(GroupBox12, "CheckBox14", tr("Mipmapping"), 8, 168, false, 193);

    // The order must match TypeHuman, TypeComputer, TypeNone and TypeNetwork (0 to 3), because the
    // item's index is what Show and Current translate.
    const QStringList types{tr("Human"), tr("Computer"), tr("None"), tr("Network")};
    for (int n = 1; n <= MaxPlayers; ++n) {
        const PlayerBoxNames& names = PlayerBoxTable[n];
        TPlayerBox& p = players_[n];
        p.Box = Placed(new QGroupBox(look_.Names[n], tab), names.Box, names.X, names.Y, 305, 92);
        p.Type = Placed(new TRadioGroup(tr("Type"), types, p.Box), names.Type, 8, 15, 105, 74);
        p.Computer = Placed(new QGroupBox(tr(names.ComputerCaption), p.Box), names.Computer, 128, 15,
                            169, 66);
        PlacedLabel(p.Computer, names.LevelCaption, tr("Game level"), 8, 20, 80);
        // Wider than the numbers need, so that "Expert" shows whole.
        p.Level = Placed(new LevelSpin(p.Computer), names.Level, 96, 16, 65, 22);
        p.Level->setRange(1, ExpertLevel);
        // Set before the handler below is connected. Level 3 needs no call of it, as a new box is
        // already enabled and has no tooltip.
        p.Level->setValue(3);
        p.Lightened = PlacedCheck(p.Computer, names.Lightened, tr("lightened"), 8, 42, false);
        // Level 1 weighs only its own moves: there is nothing below them to thin out.
        connect(p.Level, &QSpinBox::valueChanged, p.Lightened, [box = p.Lightened](int level) {
            // Disabling keeps the check mark, so Current still reports it at level 1 and it is
            // back in use when the level goes up.
            box->setEnabled(level != 1);
            box->setToolTip(level == 1 ? tr("Level 1 looks at its own moves only: lightening leaves nothing out")
                                       : QString());
        });
    }
    // Signals joined straight to signals: Qt drops the checked argument of clicked, which these do
    // not take.
    connect(Button2, &QPushButton::clicked, this, &TSettingsTab::BackRequested);
    connect(Button4, &QPushButton::clicked, this, &TSettingsTab::Applied);
    connect(Button12, &QPushButton::clicked, this, &TSettingsTab::AppliedToRun);
    connect(Button14, &QPushButton::clicked, this, &TSettingsTab::Stored);
    connect(Button9, &QPushButton::clicked, this, &TSettingsTab::ResizeRequested);
    for (int n = 1; n <= MaxPlayers; ++n)
        connect(players_[n].Type, &TRadioGroup::Click, this, [this, n] { TypeGroupClick(n); });
    connect(CheckBox12, &QCheckBox::toggled, this, &TSettingsTab::SoundsToggled);
    // One signal without an argument serves all of these, so the receiver has to read the boxes it
    // needs, for instance through ViewBoxes.
    for (QCheckBox* box : {CheckBox6, CheckBox8, CheckBox9, CheckBox10, CheckBox11, CheckBox13, CheckBox14, GridPointerCheck, SymbolsCheck})
        connect(box, &QCheckBox::toggled, this, &TSettingsTab::ViewOptionsToggled);
}


// A box emits toggled when its state really changes, so one call can send ViewOptionsToggled
// several times, or not at all. During such a signal the boxes further down still show their old
// values.
void TSettingsTab::Show(const TStoredSettings& s)
{
    CheckBox6->setChecked(s.Autostart);
    {
        // The braces end the blocking right after the sounds box, so the other boxes go on
        // signalling.
        const QSignalBlocker quiet(CheckBox12);
        CheckBox12->setChecked(s.Sounds);
    }
    SpinEdit7->setValue(s.Quality);
    CheckBox8->setChecked(s.Blending);
    CheckBox9->setChecked(s.Stars);
    CheckBox10->setChecked(s.Comets);
    CheckBox11->setChecked(s.Textures);
    CheckBox13->setChecked(s.Scroll);
    CheckBox14->setChecked(s.Mipmap);
    GridPointerCheck->setChecked(s.GridPointer);
    SymbolsCheck->setChecked(s.Symbols);
    CoordinatesCheck->setChecked(s.Coordinates);
    CheckBox7->setChecked(s.DefaultField);
    SpinEdit1->setValue(s.HorzSize);
    SpinEdit2->setValue(s.VertSize);
    CheckBox2->setChecked(s.Delay);
    ShowLastMoveBox->setChecked(s.ShowLastMove);
    TabChangeStopsBox->setChecked(s.TabChangeStops);
    for (int n = 1; n <= MaxPlayers; ++n) {
        const TStoredPlayer& slot = s.Players[n];
        TPlayerBox& p = players_[n];
        const bool computer = slot.Kind == KindComputer;
        // A kind that is not human, computer or network is shown as "None".
        p.Type->SetItemIndex(slot.Kind == KindHuman      ? TypeHuman
                             : computer                  ? TypeComputer
                             : slot.Kind == KindNetwork ? TypeNetwork
                                                         : TypeNone);
        p.Computer->setVisible(computer);
        // For other kinds the hidden level and check mark keep what they showed before, and these
        // appear again if the player is switched to "Computer".
        if (computer) {
            p.Level->setValue(slot.Level);
            p.Lightened->setChecked(slot.Lightened);
        }
    }
}

// Fields without a box keep the struct's defaults: an empty Name, Color 0 and no custom field. A
// caller that has its own values for these must carry them over instead of assigning the whole
// result.
TStoredSettings TSettingsTab::Current() const
{
    TStoredSettings s;
    s.Ini = true;
    s.Autostart = CheckBox6->isChecked();
    s.Sounds = CheckBox12->isChecked();
    s.ShowLastMove = ShowLastMoveBox->isChecked();
    s.TabChangeStops = TabChangeStopsBox->isChecked();
    s.Quality = SpinEdit7->value();
    s.Blending = CheckBox8->isChecked();
    s.Stars = CheckBox9->isChecked();
    s.Comets = CheckBox10->isChecked();
    s.Textures = CheckBox11->isChecked();
    s.Scroll = CheckBox13->isChecked();
    s.Mipmap = CheckBox14->isChecked();
    s.GridPointer = GridPointerCheck->isChecked();
    s.Symbols = SymbolsCheck->isChecked();
    s.Coordinates = CoordinatesCheck->isChecked();
    s.HorzSize = SpinEdit1->value();
    s.VertSize = SpinEdit2->value();
    s.Delay = CheckBox2->isChecked();
    s.DefaultField = CheckBox7->isChecked();
    for (int n = 1; n <= MaxPlayers; ++n) {
        const TPlayerBox& p = players_[n];
        TStoredPlayer& slot = s.Players[n];
        // With no item chosen (index -1) no case matches and Kind stays KindNone, its default.
        switch (p.Type->ItemIndex()) {
        case TypeHuman: slot.Kind = KindHuman; break;
        case TypeComputer: slot.Kind = KindComputer; break;
        case TypeNone: slot.Kind = KindNone; break;
        case TypeNetwork: slot.Kind = KindNetwork; break;
        default: break;
        }
        // Read for every kind, so a human's slot carries the hidden level as well. The box's range
        // starts at 1, so a level of 0 cannot come out.
        slot.Level = static_cast<std::uint8_t>(p.Level->value());
        slot.Lightened = p.Lightened->isChecked();
    }
    return s;
}

void TSettingsTab::ShowColours()
{
    for (int n = 1; n <= MaxPlayers; ++n) {
        QGroupBox* box = players_[n].Box;
        box->setTitle(look_.Names[n]);
        QPalette palette = box->palette();
        // Adds 0x66 (102) to all three colour bytes in one sum, which lightens the tint. This
        // holds while each scaled byte is at most 0x99; a larger one would carry into its
        // neighbour.
        palette.setColor(QPalette::Window, RgbColor(ScaleColor(look_.Colors[n], 4) + 0x666666));
        box->setPalette(palette);
        // Without this a child widget does not paint its own Window colour and the tint would not
        // show.
        box->setAutoFillBackground(true);
    }
}

TViewBoxes TSettingsTab::ViewBoxes() const
{
    // Filled by position, and all members have one type, so the compiler would not notice a swap:
    // the order must be that of TViewBoxes. The tab still owns the boxes, and the pointers are
    // good as long as it lives.
    return {CheckBox6, CheckBox8, CheckBox9, CheckBox10, CheckBox11, CheckBox13, CheckBox14, GridPointerCheck,
            SymbolsCheck, CoordinatesCheck};
}

bool TSettingsTab::Autorun() const { return CheckBox6->isChecked(); }

// Sends ViewOptionsToggled if the state changes, just as a click on the box does.
void TSettingsTab::SetAutorun(bool on) { CheckBox6->setChecked(on); }

// Keeps the level controls in step with the type the player picks; Show does the same for itself
// when it loads a slot.
void TSettingsTab::TypeGroupClick(int player)
{
    TPlayerBox& p = players_[player];
    // A group without a chosen item is put on "None", the same reading Current gives it.
    if (p.Type->ItemIndex() < 0)
        p.Type->SetItemIndex(TypeNone);
    p.Computer->hide();
    if (p.Type->ItemIndex() == TypeComputer)
        p.Computer->show();
}
