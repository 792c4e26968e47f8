#pragma once
#include <app_pump.h>

#include <QApplication>
#include <QObject>

#include <functional>

class QWidget;

// The engine's host on Qt: pending events are processed without waiting, and the application
// counts as terminating once the window is closed or a quit is requested, so that running engine
// chains unwind (nothing in Qt stops a nested event loop by itself).
class TAppHost final : public QObject, public AppPump {
public:
    explicit TAppHost(QWidget* window);
    ~TAppHost() override;

    void ProcessMessages() override;
    bool Terminated() const override { return terminating_; }
    void ShowError(const std::string& text) override;

    void SetTerminating() { terminating_ = true; }
    // How many of the engine's error boxes were shown so far.
    int ErrorsShown() const { return errors_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool terminating_ = false;
    int errors_ = 0;
};

// The application's error box for an exception that left a handler.
void ShowApplicationError(const QString& message);
// How many error boxes (the application's and the engine's) are open now; the timer's frames
// wait while one is, or a frame that fails every tick would stack boxes without end.
int OpenErrorBoxes();

// Delivers an event; an exception that leaves it is shown in the error box and the
// application goes on (the delivery then counts as not handled).
bool NotifyGuarded(const std::function<bool()>& deliver);

class TKuvekApplication : public QApplication {
public:
    TKuvekApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
