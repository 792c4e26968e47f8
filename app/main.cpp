#include "command_line.h"
#include "score_feed.h"

#include <app_host.h>
#include <file_replace.h>
#include <presenter_qt.h>
#include <scene_globals.h>
#include <tform1.h>
#include <translations.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    // The scene arithmetic relies on masked floating-point exceptions: on x86-64 every process starts
    // with all of them masked (MXCSR 0x1F80), and nothing here unmasks them.
    SetApplicationIdentity();
    if (!NeedsGuiApplication(argc, argv)) {
        // Help, version and a bad command line are answered before a display is opened, so they work
        // without one; Qt's own options are known only to the GUI application.
        const QCoreApplication text(argc, argv);
        GameOptions unused;
        if (const std::optional<int> exit = ReadGameCommandLine(text, unused))
            return *exit;
    }
    StartSceneLibrary();
    TKuvekApplication app(argc, argv);
    GameOptions line;
    if (const std::optional<int> exit = ReadGameCommandLine(app, line))
        return *exit;
    InstallTranslation(app, QLocale::system());
    SetApplicationIcon();

    TFormOptions options;
    // A demonstration neither resumes nor replaces the games kept from the player's own play.
    options.KeepGames = !line.Autorun;
    TForm1 form(options);
    auto presenter = std::make_unique<T3DPresenterQt>(form.Controls3D());
    T3DPresenterQt& view = *presenter;
    form.Attach3D(std::move(presenter));
    std::unique_ptr<TScoreFeed> feed;
    if (TScoreFeed::Wanted())
        feed = std::make_unique<TScoreFeed>(form, view.Lines().HighScores());
    if (line.Autorun)
        form.PlayAutorunDemo();
    form.show();
    // As if the user chose the tab: the 3D tabs bind the engine to their presenter.
    if (line.Tab > 1)
        form.Pages()->setCurrentIndex(line.Tab - 1);

    int status = 0;
    if (!line.Screenshot.empty()) {
        const QString file = QString::fromLocal8Bit(line.Screenshot.c_str());
        QTimer::singleShot(static_cast<int>(line.After * 1000), &form, [&form, &status, file] {
            // From the screen: a widget grab leaves out the panel's native GL window.
            const QPixmap shot = form.screen()->grabWindow(form.winId());
            QByteArray png;
            QBuffer buffer(&png);
            // Like every file the game writes, the picture is on the disk before it replaces an old one.
            const TReplaceResult written = buffer.open(QIODevice::WriteOnly) && shot.save(&buffer, "PNG")
                                               ? ReplaceFile(file, png)
                                               : TReplaceResult::Failed;
            if (written != TReplaceResult::Written) {
                std::fprintf(stderr, "kuvek: cannot write %s (%s)\n", qPrintable(file),
                             qPrintable(ReplaceResultText(written)));
                status = 1;
            }
            form.close();
        });
    }
    const int loop = app.exec();
    return status != 0 ? status : loop;
}
