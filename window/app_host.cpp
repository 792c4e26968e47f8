#include "app_host.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

#include <exception>

namespace {
const QString ErrorTitle = QStringLiteral("Kuvek");
int openBoxes = 0;

void RunBox(QMessageBox& box)
{
    ++openBoxes;
    struct Closed {
        ~Closed() { --openBoxes; }
    } closed;
    box.exec();
}
}

int OpenErrorBoxes() { return openBoxes; }

TAppHost::TAppHost(QWidget* window) : window_(window)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

TAppHost::~TAppHost()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void TAppHost::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TAppHost::ShowError(const std::string& text)
{
    ++errors_;
    QMessageBox box(QMessageBox::Critical, ErrorTitle, QString::fromStdString(text), QMessageBox::Ok, window_);
    RunBox(box);
}

bool TAppHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
        terminating_ = true;
    return false;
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
        ShowApplicationError(QStringLiteral("Unknown exception"));
    }
    return false;
}

bool TKuvekApplication::notify(QObject* receiver, QEvent* event)
{
    return NotifyGuarded([&] { return QApplication::notify(receiver, event); });
}
