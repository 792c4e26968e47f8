#pragma once
#include "player_look.h"
#include "settings_store.h"

#include <tgkuvek.h>

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TRadioGroup;

// The controls of one player slot on the "Settings" tab.
struct TPlayerBox {
    QGroupBox* Box = nullptr;
    TRadioGroup* Type = nullptr;
    QGroupBox* Computer = nullptr;
    QSpinBox* Level = nullptr;
    QCheckBox* Lightened = nullptr;
};

// Items of the "Type" groups.
inline constexpr int TypeHuman = 0, TypeComputer = 1, TypeNone = 2, TypeNetwork = 3;

// The boxes of the tab that act at once, read by the 3D view while it runs.
struct TViewBoxes {
    QCheckBox* Autorun = nullptr;
    QCheckBox* Transparency = nullptr;
    QCheckBox* Stars = nullptr;
    QCheckBox* Comets = nullptr;
    QCheckBox* Textures = nullptr;
    QCheckBox* Scrolling = nullptr;
    QCheckBox* Mipmapping = nullptr;
    QCheckBox* GridPointer = nullptr;
    QCheckBox* Symbols = nullptr;
    QCheckBox* Coordinates = nullptr;
};

// The "Settings" tab: shows a set of settings and tells what the player asks of them. The game's
// settings are the window's; the tab holds only what its boxes show.
class TSettingsTab : public QWidget {
    Q_OBJECT
public:
    // The player boxes carry the names and colours of `look`, which outlives the tab.
    explicit TSettingsTab(const TPlayerLook& look, QWidget* parent = nullptr);

    // Every box shows its value of `settings`; a player's level and "lightened" only for a computer.
    // The sounds box changes without telling.
    void Show(const TStoredSettings& settings);
    // What the boxes show; the players' names and colours and the custom field are not the tab's.
    TStoredSettings Current() const;
    // The player boxes take the players' names and colours again.
    void ShowColours();

    const TPlayerBox& Player(int n) const { return players_[n]; }
    TViewBoxes ViewBoxes() const;
    bool Autorun() const;
    void SetAutorun(bool on);

signals:
    // "APPLY", "Apply&Run" and "Store settings": the boxes are to be the game's settings (and then the
    // game starts, or they are stored).
    void Applied();
    void AppliedToRun();
    void Stored();
    // "BACK": the game's settings are to be shown again.
    void BackRequested();
    // "valid resize".
    void ResizeRequested();
    // The boxes that take effect at once.
    void SoundsToggled(bool on);
    void SymbolsToggled(bool on);
    void CoordinatesToggled(bool on);
    void TabChangeStopsToggled(bool on);
    // One of the boxes the 3D presentation reads: autorun and the 3D view's (transparency, stars, comets, textures,
    // scrolling, mipmapping, grid pointer, symbols).
    void ViewOptionsToggled();

private:
    void TypeGroupClick(int player);

    const TPlayerLook& look_;
    std::array<TPlayerBox, MaxPlayers + 1> players_{}; // 1..4

    QGroupBox* GroupBox1 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox12 = nullptr;
    QCheckBox* ShowLastMoveBox = nullptr;
    QCheckBox* TabChangeStopsBox = nullptr;
    QPushButton *Button2 = nullptr, *Button4 = nullptr, *Button12 = nullptr, *Button14 = nullptr, *Button9 = nullptr;
    QGroupBox* GroupBox12 = nullptr;
    QLabel* Label20 = nullptr;
    QSpinBox* SpinEdit7 = nullptr;
    QCheckBox *CheckBox8 = nullptr, *CheckBox9 = nullptr, *CheckBox10 = nullptr, *CheckBox11 = nullptr,
              *CheckBox13 = nullptr, *CheckBox14 = nullptr;
    QCheckBox *GridPointerCheck = nullptr, *SymbolsCheck = nullptr;
    QCheckBox* CoordinatesCheck = nullptr;
};
