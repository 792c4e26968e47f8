/*
 * Connects the engine to the Qt event loop and shows errors in message boxes. Steps and posted
 * calls run later from the loop, while ChainUnwound and GameRequested call the window directly.
 * Each box opens through RunBox, which keeps the count behind OpenErrorBoxes.
 */
#include "app_host.h"

#include "engine_texts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <utility>

namespace {
const QString ErrorTitle = QStringLiteral("Kuvek");
int openBoxes = 0;

void RunBox(QMessageBox& box)
{
    ++openBoxes;
    // The destructor lowers the count even when exec leaves by an exception.
    struct Closed {
        ~Closed() { --openBoxes; }
    } closed;
    box.exec();
}
}

int OpenErrorBoxes() { return openBoxes; }

TAppHost::TAppHost(QWidget* window) : window_(window) {}

void TAppHost::ScheduleStep()
{
    if (std::exchange(stepQueued_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the step runs, so that the step can schedule the next one.
        stepQueued_ = false;
        if (OnStep)
            OnStep();
    });
}

void TAppHost::Post(std::function<void()> call)
{
    {
        const std::lock_guard lock(postedLock_);
        posted_.push_back(std::move(call));
    }
    QMetaObject::invokeMethod(this, "RunPosted", Qt::QueuedConnection);
}

void TAppHost::RunPosted()
{
    // The calls are swapped out and run in order without the lock, so one of them may Post again
    // without a deadlock. A later RunPosted may find the queue empty.
    std::deque<std::function<void()>> calls;
    {
        const std::lock_guard lock(postedLock_);
        calls.swap(posted_);
    }
    for (const std::function<void()>& call : calls)
        call();
}

void TAppHost::ChainUnwound()
{
    if (OnUnwound)
        OnUnwound();
}

void TAppHost::GameRequested()
{
    if (OnGameRequested)
        OnGameRequested();
}

void TAppHost::ShowError(const std::string& text)
{
    ++errors_;
    QMessageBox box(QMessageBox::Critical, ErrorTitle, EngineText(text), QMessageBox::Ok, window_);
    RunBox(box);
}

void ShowApplicationError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ErrorTitle, message, QMessageBox::Ok, QApplication::activeWindow());
    RunBox(box);
}

bool NotifyGuarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& error) {
        ShowApplicationError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowApplicationError(QCoreApplication::translate("TAppHost", "Unknown exception"));
    }
    return false;
}

bool TKuvekApplication::notify(QObject* receiver, QEvent* event)
{
    return NotifyGuarded([&] { return QApplication::notify(receiver, event); });
}
