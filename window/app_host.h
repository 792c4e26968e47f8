#pragma once
#include <turn_host.h>

#include <QApplication>
#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

class QWidget;

// The engine's host on Qt: each step of the engine runs from a zero-time timer of the event loop,
// and the computer's result comes back from its thread as a queued call. The result itself passes
// through a mailbox under a lock of our own; the queued call only says that it is there.
class TAppHost final : public QObject, public TTurnHost {
    Q_OBJECT
public:
    explicit TAppHost(QWidget* window);

    bool RunsSteps() const override { return true; }
    void ScheduleStep() override;
    void Post(std::function<void()> call) override;
    void ShowError(const std::string& text) override;
    void ChainUnwound() override;
    void GameRequested() override;

    // What runs a scheduled step (the window's engine).
    std::function<void()> OnStep;
    // The window's side of the engine's news, called at once: it queues what must not run inside the engine.
    std::function<void()> OnUnwound;
    std::function<void()> OnGameRequested;
    // How many of the engine's error boxes were shown so far.
    int ErrorsShown() const { return errors_; }

private:
    Q_INVOKABLE void RunPosted();

    QWidget* window_;
    std::mutex postedLock_;
    std::deque<std::function<void()>> posted_;
    bool stepQueued_ = false;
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
