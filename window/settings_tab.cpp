#include "data_files.h"
#include "form_layout.h"
#include "radio_group.h"
#include "tform1.h"

#include <expert_search.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

QSpinBox* PlacedSpin(QWidget* parent, const char* name, int x, int y, int width, int lo, int hi, int value)
{
    auto* spin = Placed(new QSpinBox(parent), name, x, y, width, 22);
    spin->setRange(lo, hi);
    spin->setValue(value);
    return spin;
}

QCheckBox* PlacedCheck(QWidget* parent, const char* name, const QString& caption, int x, int y, bool checked,
                       int width = 97)
{
    auto* box = Placed(new QCheckBox(caption, parent), name, x, y, width, 17);
    box->setChecked(checked);
    return box;
}

// The computer's level, 1..5 as numbers and the sixth choice by its name.
class LevelSpin final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override
    {
        return value == ExpertLevel ? ExpertText() : QSpinBox::textFromValue(value);
    }
    int valueFromText(const QString& text) const override
    {
        return text.compare(ExpertText(), Qt::CaseInsensitive) == 0 ? ExpertLevel : QSpinBox::valueFromText(text);
    }
    QValidator::State validate(QString& text, int& pos) const override
    {
        if (ExpertText().startsWith(text, Qt::CaseInsensitive) && !text.isEmpty())
            return text.size() == ExpertText().size() ? QValidator::Acceptable : QValidator::Intermediate;
        return QSpinBox::validate(text, pos);
    }

private:
    static QString ExpertText() { return QCoreApplication::translate("TForm1", "Expert"); }
};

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

constexpr PlayerBoxNames PlayerBoxTable[MaxPlayers + 1] = {
    {},
    {"GroupBox6", 0, 200, "RadioGroup3", "GroupBox7",
     QT_TRANSLATE_NOOP("TForm1", "Computer settings"), "SpinEdit5", "LevelCaption1", "CheckBox4"},
    {"GroupBox8", 312, 200, "RadioGroup4", "GroupBox9",
     QT_TRANSLATE_NOOP("TForm1", "Computer settings"), "SpinEdit6", "LevelCaption2", "CheckBox5"},
    {"GroupBox4", 0, 296, "RadioGroup1", "GroupBox5",
     QT_TRANSLATE_NOOP("TForm1", "Computer settings"), "SpinEdit4", "LevelCaption3", "CheckBox3"},
    {"GroupBox2", 312, 296, "RadioGroup2", "GroupBox3",
     QT_TRANSLATE_NOOP("TForm1", "Computer setings"), "SpinEdit3", "LevelCaption4", "CheckBox1"},
};

} // namespace

void TForm1::BuildSettingsTab()
{
    QWidget* tab = TabSheet2;
    GroupBox1 = Placed(new QGroupBox(tr("Misc:"), tab), "GroupBox1", 0, 0, 209, 185);
    Label5 = PlacedLabel(GroupBox1, "Label5", tr("Field's dimensions:"), 16, 24, 180);
    Label6 = PlacedLabel(GroupBox1, "Label6", tr("horz:"), 16, 48, 32);
    Label7 = PlacedLabel(GroupBox1, "Label7", tr("vert:"), 104, 48, 46);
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
    TabChangeStopsBox =
        PlacedCheck(GroupBox1, "TabChangeStopsBox", tr("Tab change stops the game"), 16, 162, false, 185);
    // Takes effect at once, like the look of the board: it is about leaving this tab.
    connect(TabChangeStopsBox, &QCheckBox::toggled, this, [this](bool on) { TabChangeStops = on; });
    connect(SymbolsCheck, &QCheckBox::toggled, this, [this](bool on) {
        Look.Symbols = on;
        if (Board2D && !View3D && Engine && Engine->State != StateIdle)
            Board2D->Redraw2D(Engine.get());
    });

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

    const QStringList types{tr("Human"), tr("Computer"), tr("None")};
    for (int n = 1; n <= MaxPlayers; ++n) {
        const PlayerBoxNames& names = PlayerBoxTable[n];
        TPlayerBox& p = PlayerBoxes[n];
        p.Box = Placed(new QGroupBox(Look.Names[n], tab), names.Box, names.X, names.Y, 305, 92);
        p.Type = Placed(new TRadioGroup(tr("Type"), types, p.Box), names.Type, 8, 15, 105, 66);
        p.Computer = Placed(new QGroupBox(tr(names.ComputerCaption), p.Box), names.Computer, 128, 15,
                            169, 66);
        PlacedLabel(p.Computer, names.LevelCaption, tr("Game level"), 8, 20, 80);
        // Wider than the numbers need, so that "Expert" shows whole.
        p.Level = Placed(new LevelSpin(p.Computer), names.Level, 96, 16, 65, 22);
        p.Level->setRange(1, ExpertLevel);
        p.Level->setValue(3);
        p.Lightened = PlacedCheck(p.Computer, names.Lightened, tr("lightened"), 8, 42, false);
        // Level 1 weighs only its own moves: there is nothing below them to thin out.
        connect(p.Level, &QSpinBox::valueChanged, p.Lightened, [box = p.Lightened](int level) {
            box->setEnabled(level != 1);
            box->setToolTip(level == 1 ? tr("Level 1 looks at its own moves only: lightening leaves nothing out")
                                       : QString());
        });
    }
    GroupBox6 = PlayerBoxes[1].Box;
    GroupBox8 = PlayerBoxes[2].Box;
    GroupBox4 = PlayerBoxes[3].Box;
    GroupBox2 = PlayerBoxes[4].Box;
    RadioGroup3 = PlayerBoxes[1].Type;
    RadioGroup4 = PlayerBoxes[2].Type;
    RadioGroup1 = PlayerBoxes[3].Type;
    RadioGroup2 = PlayerBoxes[4].Type;
    GroupBox7 = PlayerBoxes[1].Computer;
    GroupBox9 = PlayerBoxes[2].Computer;
    GroupBox5 = PlayerBoxes[3].Computer;
    GroupBox3 = PlayerBoxes[4].Computer;
    SpinEdit5 = PlayerBoxes[1].Level;
    SpinEdit6 = PlayerBoxes[2].Level;
    SpinEdit4 = PlayerBoxes[3].Level;
    SpinEdit3 = PlayerBoxes[4].Level;
    CheckBox4 = PlayerBoxes[1].Lightened;
    CheckBox5 = PlayerBoxes[2].Lightened;
    CheckBox3 = PlayerBoxes[3].Lightened;
    CheckBox1 = PlayerBoxes[4].Lightened;

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(Button14, &QPushButton::clicked, this, [this] { Button14Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { validresize(); });
    connect(RadioGroup1, &TRadioGroup::Click, this, [this] { RadioGroup1Click(); });
    connect(RadioGroup2, &TRadioGroup::Click, this, [this] { RadioGroup2Click(); });
    connect(RadioGroup3, &TRadioGroup::Click, this, [this] { RadioGroup3Click(); });
    connect(RadioGroup4, &TRadioGroup::Click, this, [this] { RadioGroup4Click(); });
    connect(CheckBox12, &QCheckBox::toggled, this, [this] { CheckBox12Click(); });
}

void TForm1::ShowSettings()
{
    SpinEdit7->setValue(SphereQuality);
    CheckBox7->setChecked(Engine->DefaultField);
    SpinEdit1->setValue(Engine->FieldWidth);
    SpinEdit2->setValue(Engine->FieldHeight);
    CheckBox2->setChecked(Engine->Delay);
    ShowLastMoveBox->setChecked(ShowLastMove);
    TabChangeStopsBox->setChecked(TabChangeStops);
    for (int n = 1; n <= MaxPlayers; ++n) {
        const TPlayerRec& slot = Engine->Players[n];
        TPlayerBox& p = PlayerBoxes[n];
        const bool computer = slot.Kind == KindComputer;
        p.Type->SetItemIndex(slot.Kind == KindHuman ? TypeHuman : computer ? TypeComputer : TypeNone);
        p.Computer->setVisible(computer);
        if (computer) {
            p.Level->setValue(slot.Level);
            p.Lightened->setChecked(slot.Lightened);
        }
    }
}

void TForm1::Button2Click() { ShowSettings(); }

void TForm1::Button4Click()
{
    // The settings a search reads change only while none runs.
    Engine->Stop();
    SphereQuality = SpinEdit7->value();
    Engine->DefaultField = CheckBox7->isChecked();
    Engine->FieldWidth = SpinEdit1->value();
    Engine->FieldHeight = SpinEdit2->value();
    Engine->Delay = CheckBox2->isChecked();
    ShowLastMove = ShowLastMoveBox->isChecked();
    for (int n = 1; n <= MaxPlayers; ++n) {
        TPlayerRec& slot = Engine->Players[n];
        const TPlayerBox& p = PlayerBoxes[n];
        switch (p.Type->ItemIndex()) {
        case TypeHuman: slot.Kind = KindHuman; break;
        case TypeComputer: slot.Kind = KindComputer; break;
        case TypeNone: slot.Kind = KindNone; break;
        default: break;
        }
        slot.Level = static_cast<std::uint8_t>(p.Level->value());
        slot.Lightened = p.Lightened->isChecked();
    }
    // A paused game goes on with its own field and players: once those are applied differently, it has ended.
    if (!PausedGameFits())
        Button7Click();
}

void TForm1::Button12Click()
{
    Button4Click();
    SetActivePage(TabSheet1);
    gsinit();
}

TStoredSettings TForm1::CurrentSettings() const
{
    TStoredSettings s;
    s.Ini = true;
    s.Autostart = CheckBox6->isChecked();
    s.Sounds = CheckBox12->isChecked();
    s.ShowLastMove = ShowLastMove;
    s.TabChangeStops = TabChangeStops;
    s.Quality = SpinEdit7->value();
    s.Blending = CheckBox8->isChecked();
    s.Stars = CheckBox9->isChecked();
    s.Comets = CheckBox10->isChecked();
    s.Textures = CheckBox11->isChecked();
    s.Scroll = CheckBox13->isChecked();
    s.Mipmap = CheckBox14->isChecked();
    s.GridPointer = GridPointerCheck->isChecked();
    s.Symbols = SymbolsCheck->isChecked();
    s.HorzSize = Engine->FieldWidth;
    s.VertSize = Engine->FieldHeight;
    s.Delay = Engine->Delay;
    s.DefaultField = Engine->DefaultField;
    for (int n = 1; n <= MaxPlayers; ++n) {
        const TPlayerRec& slot = Engine->Players[n];
        s.Players[n] = TStoredPlayer{Look.Names[n], RgbToPlatform(Look.Colors[n]), slot.Kind, slot.Level,
                                     slot.Lightened};
    }
    // Without these the custom field would be gone after a restart.
    s.StartOwners = CustomOwners;
    s.CellExists = CustomExists;
    if (demo_) {
        // What the demonstration set, and the player has not changed since, is stored as it was before.
        auto own = [](auto& value, const auto& demo, const auto& before) {
            if (value == demo)
                value = before;
        };
        own(s.Autostart, demo_->Demo.Autostart, demo_->Own.Autostart);
        own(s.Delay, demo_->Demo.Delay, demo_->Own.Delay);
        own(s.DefaultField, demo_->Demo.DefaultField, demo_->Own.DefaultField);
        for (int n = 1; n <= MaxPlayers; ++n)
            own(s.Players[n].Kind, demo_->Demo.Players[n].Kind, demo_->Own.Players[n].Kind);
    }
    return s;
}

void TForm1::Button14Click()
{
    Button4Click();
    // The user must learn that the settings will not come back at the next start.
    if (!Settings->Store(CurrentSettings()))
        Host.ShowError(tr("The settings could not be stored in %1.").arg(Settings->FileName()).toStdString());
}

void TForm1::TypeGroupClick(int player)
{
    TPlayerBox& p = PlayerBoxes[player];
    if (p.Type->ItemIndex() < 0)
        p.Type->SetItemIndex(TypeNone);
    p.Computer->hide();
    if (p.Type->ItemIndex() == TypeComputer)
        p.Computer->show();
}

void TForm1::RadioGroup1Click() { TypeGroupClick(3); }
void TForm1::RadioGroup2Click() { TypeGroupClick(4); }
void TForm1::RadioGroup3Click() { TypeGroupClick(1); }
void TForm1::RadioGroup4Click() { TypeGroupClick(2); }

void TForm1::CheckBox12Click()
{
    if (!CheckBox12->isChecked()) {
        SoundsOn = false;
        return;
    }
    SoundsOn = true;
    const QString name = QStringLiteral("sounds3.wav");
    if (MediaPlayer1.IsOpen() && QFileInfo(MediaPlayer1.FileName()).fileName() == name)
        return;
    const QString path = FindDataFile(name, options_.DataDirs);
    if (path.isEmpty() || !MediaPlayer1.Open(path))
        SoundsOn = false;
}
