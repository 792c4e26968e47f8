#include <app_host.h>
#include <presenter_qt.h>
#include <scene_globals.h>
#include <tform1.h>

#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

struct TCommandLine {
    bool Autorun = false;
    QString Screenshot;
    double After = 6.0;
    int Tab = 1;
};

TCommandLine ParseCommandLine(int argc, char** argv)
{
    TCommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--autorun")
            line.Autorun = true;
        else if (arg == "--screenshot" && i + 1 < argc)
            line.Screenshot = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--after" && i + 1 < argc)
            line.After = std::atof(argv[++i]);
        else if (arg == "--tab" && i + 1 < argc)
            line.Tab = std::atoi(argv[++i]);
    }
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    // The scene arithmetic relies on masked floating-point exceptions: on x86-64 every process starts
    // with all of them masked (MXCSR 0x1F80), and nothing here unmasks them.
    StartSceneLibrary();
    TKuvekApplication app(argc, argv);
    const TCommandLine line = ParseCommandLine(argc, argv);

    TForm1 form;
    form.Attach3D(std::make_unique<T3DPresenterQt>(form));
    if (line.Autorun)
        form.PlayAutorunDemo();
    form.show();
    if (line.Tab >= 1 && line.Tab <= form.PageControl1->count())
        form.PageControl1->setCurrentIndex(line.Tab - 1);

    int status = 0;
    if (!line.Screenshot.isEmpty())
        QTimer::singleShot(static_cast<int>(line.After * 1000), &form, [&] {
            // From the screen: a widget grab leaves out the panel's native GL window.
            const QPixmap shot = form.screen()->grabWindow(form.winId());
            if (!shot.save(line.Screenshot, "PNG")) {
                std::fprintf(stderr, "kuvek: cannot write %s\n", qPrintable(line.Screenshot));
                status = 1;
            }
            form.close();
        });
    const int loop = app.exec();
    return status != 0 ? status : loop;
}
