#pragma once
#include <array>
#include <functional>
#include <memory>

#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class QTabWidget;
class QTimer;
class QWidget;
class TGLPanel;
class TGkuvek;
class TRadioGroup;
class TSettingsStore;
class TSoundPlayer;
class TTurnHost;
class tgLines;

// What the 3D tabs use of the window: their controls, and the few pieces of the window's state
// they share with it. The window fills it (TForm1::Controls3D); the fields point into the window,
// which outlives the presentation.
struct T3DTabControls {
    QWidget* Window = nullptr;
    TGLPanel* GLPanel1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet4 = nullptr; // "3D Kuvek"
    QWidget* TabSheet5 = nullptr; // "3D Lines"
    QCheckBox* CheckBox6 = nullptr; // autorun
    QCheckBox* CheckBox8 = nullptr;
    QCheckBox* CheckBox9 = nullptr;
    QCheckBox* CheckBox10 = nullptr;
    QCheckBox* CheckBox11 = nullptr;
    QCheckBox* CheckBox13 = nullptr;
    QCheckBox* CheckBox14 = nullptr;
    QCheckBox* GridPointerCheck = nullptr;
    QCheckBox* SymbolsCheck = nullptr;
    QPushButton* Button10 = nullptr; // "Stop the game"
    QPushButton* Button13 = nullptr; // "LOGO!"
    QPushButton* Button15 = nullptr;
    QPushButton* Button16 = nullptr;
    QPushButton* Button18 = nullptr;
    QPushButton* LinesUndoButton = nullptr;
    QPushButton* LinesHintButton = nullptr;
    TRadioGroup* RadioGroup5 = nullptr;
    QLineEdit* Edit10 = nullptr;
    std::array<QLabel*, 5> ScoreLabels{}; // 1..4
    std::array<QLineEdit*, 5> ScoreEdits{};
    QPlainTextEdit* Memo1 = nullptr;

    TTurnHost* Host = nullptr;
    TSoundPlayer* MediaPlayer1 = nullptr;
    const bool* SoundsOn = nullptr;
    const int* SphereQuality = nullptr;
    const QStringList* DataDirs = nullptr;
    const std::unique_ptr<TSettingsStore>* Settings = nullptr;
    const std::unique_ptr<TGkuvek>* Engine = nullptr;
    std::unique_ptr<tgLines>* LinesGame = nullptr;
    // Set while a 3D tab's presenter holds the engine or the Lines game (cleared by the window's Bind2D).
    bool* View3D = nullptr;
    // The Lines game came back from the kept file at this start, and the window keeps it after each change.
    const bool* LinesResumed = nullptr;
    std::function<void()> KeepLinesGame;
};
