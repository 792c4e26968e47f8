#pragma once
#include "presenter3d.h"

#include <array>
#include <functional>

#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class T3DTabs;
class TGLPanel;
class TGkuvek;
class TLinesGameSlot;
class TRadioGroup;
class TSettingsStore;
class TSoundPlayer;
class TTurnHost;

// What the 3D tabs use of the window: the tabs themselves and their controls (T3DTabs fills those), the window's
// engine, store and Lines game, its ticks, and the options (the sounds, the quality and the 3D boxes of
// "Settings"), a value the window hands on again whenever it changes. The window outlives the presentation.
struct T3DTabControls {
    // Which page is shown, and the panel's place between the two pages.
    T3DTabs* Tabs = nullptr;
    TGLPanel* GLPanel1 = nullptr;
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
    // The Lines game in play: the window keeps it, and hears through the slot of every change the player made.
    TLinesGameSlot* LinesGame = nullptr;
    // The window's 10 ms ticks: whether they run, and holding them (false) or letting them run again (true). A
    // move's frame count holds them.
    std::function<bool()> TicksRunning;
    std::function<void(bool run)> RunTicks;
    // A 3D tab's presenter took the engine's or the Lines game's events (the window's Bind2D takes them back).
    std::function<void()> Took3D;
};
