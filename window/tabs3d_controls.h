#pragma once
#include "presenter3d.h"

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

// What the 3D tabs use of the window: their controls (T3DTabs fills those), the settings' boxes the view
// reads, the window's engine, store and Lines game, and the options, a value the window hands on again
// when it changes. The window outlives the presentation.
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
    QCheckBox* CoordinatesCheck = nullptr;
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
    T3DOptions Options;
    const QStringList* DataDirs = nullptr;
    TSettingsStore* Settings = nullptr;
    TGkuvek* Engine = nullptr;
    // The window's Lines game, and how a new one takes its place.
    std::function<tgLines*()> LinesGame;
    std::function<void(std::unique_ptr<tgLines>)> ReplaceLinesGame;
    // A 3D tab's presenter took the engine's or the Lines game's events (the window's Bind2D takes them back).
    std::function<void()> Took3D;
    // The Lines game came back from the kept file at this start, and the window keeps it after each change.
    bool LinesResumed = false;
    std::function<void()> KeepLinesGame;
};
