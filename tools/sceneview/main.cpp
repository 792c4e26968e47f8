// kuvek-sceneview: shows a demo tree of the scene library in an OpenGL panel, animated by the
// clock. --demo NAME picks the tree (--list names them). With --screenshot FILE --after SECONDS
// it saves a frame after that time and exits.
#include "scene_demo.h"
#include "tglpanel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QImage>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

namespace {

// Local date and time as days since 30 December 1899.
double Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The whole part counts days and the fraction is the time of day: 06:00 on 31 December 1899
    // gives 1.25. Date and time come from one reading, so midnight cannot fall between them.
    return QDate(1899, 12, 30).daysTo(now.date()) + now.time().msecsSinceStartOfDay() / (SecondsPerDay * 1000);
}

void SetUpGL()
{
    ResetSceneMaterial();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Scaling a part also scales its normals; without this the scaled strings would be lit
    // wrongly.
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    constexpr GLfloat light[] = {3, 6, 8, 0};
    constexpr GLfloat white[] = {1, 1, 1, 1};
    constexpr GLfloat ambient[] = {0.25f, 0.25f, 0.25f, 1};
    // The fourth component is 0, so this is a direction rather than a place. GL transforms it by
    // the modelview of this moment, before any LookAt, so the light stays fixed to the viewer.
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glClearColor(0.05f, 0.07f, 0.15f, 1);
}

void SetUpProjection(TGLPanel& panel)
{
    // A panel of height 0 would otherwise divide by zero in the aspect ratio.
    const int w = panel.ClientWidth(), h = std::max(1, panel.ClientHeight());
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, double(w) / h, 0.5, 100);
    // The draw callback loads the identity and the camera into the current matrix, so the
    // modelview must be left selected.
    glMatrixMode(GL_MODELVIEW);
}

// The frame just drawn, read from the back buffer before the swap.
QImage ReadFrame(TGLPanel& panel)
{
    QImage image(panel.ClientWidth(), panel.ClientHeight(), QImage::Format_RGBA8888);
    // Four bytes a pixel keep rows on 4-byte bounds, as in a QImage, so GL can write straight into
    // the image.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // GL delivers the bottom row first, while QImage keeps the top row first.
    return image.mirrored();
}

}  // namespace

int main(int argc, char** argv)
{
    StartSceneLibrary();

    // Parsed before the application exists, so that --list and --help need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser options;
    options.setApplicationDescription("Shows a demo tree of the scene library.");
    options.addHelpOption();
    const QCommandLineOption demoName("demo", "The demo to show (default core).", "NAME",
                                      QString::fromLatin1(Demos().front().Name));
    const QCommandLineOption list("list", "List the demos and exit.");
    options.addOption(demoName);
    options.addOption(list);
    const QCommandLineOption screenshot("screenshot", "Save a frame to FILE and exit.", "FILE");
    const QCommandLineOption after("after", "Seconds to run before the screenshot (default 2).", "SECONDS", "2");
    options.addOption(screenshot);
    options.addOption(after);
    // Errors, help and the list are handled here by hand: 2 for bad arguments, 0 for help or a
    // list.
    if (!options.parse(arguments)) {
        std::fprintf(stderr, "kuvek-sceneview: %s\n", qPrintable(options.errorText()));
        return 2;
    }
    if (options.isSet("help")) {
        std::printf("%s", qPrintable(options.helpText()));
        return 0;
    }
    if (options.isSet(list)) {
        // A string_view need not end in a zero byte, so the lengths are passed along.
        for (const DemoEntry& d : Demos())
            std::printf("%-12.*s %.*s\n", int(d.Name.size()), d.Name.data(), int(d.Summary.size()), d.Summary.data());
        return 0;
    }
    const QByteArray wanted = options.value(demoName).toUtf8();
    const DemoEntry* entry = FindDemo(std::string_view(wanted.constData(), wanted.size()));
    if (!entry) {
        std::fprintf(stderr, "kuvek-sceneview: no demo named %s (--list names them)\n", wanted.constData());
        return 2;
    }
    bool okAfter = false;
    const double seconds = options.value(after).toDouble(&okAfter);
    if (!okAfter || seconds < 0) {
        std::fprintf(stderr, "kuvek-sceneview: --after takes a number of seconds\n");
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("kuvek-sceneview");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kuvek scene view: ") + QString::fromLatin1(entry->Name));
    window.resize(800, 600);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new TGLPanel(&window);
    layout->addWidget(panel);

    const std::unique_ptr<SceneDemo> demo = entry->Make();
    bool shotDue = false;
    int exitCode = 0;
    // The callbacks hold references to locals of main, which stay alive until the event loop has
    // returned.
    panel->OnGLInit = [&](TGLPanel&) {
        SetUpGL();
        demo->SetUpGL();
    };
    panel->OnGLPrep = [&](TGLPanel&) {
        // Set before Build, because a demo may take its start time from it, as the text demo does.
        SceneTime = Now();
        demo->Clear();
        demo->Build();
    };
    panel->OnResize = [](TGLPanel& p) { SetUpProjection(p); };
    panel->OnGLDraw = [&](TGLPanel& p) {
        // Read once a frame, so that the whole tree is drawn for the same moment.
        SceneTime = Now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        demo->LookAt();
        demo->Render();
        if (!shotDue)
            return;
        // Cleared before saving, so a further draw before the program quits does not save again.
        shotDue = false;
        const QString file = options.value(screenshot);
        if (!ReadFrame(p).save(file)) {
            std::fprintf(stderr, "kuvek-sceneview: cannot write %s\n", qPrintable(file));
            exitCode = 1;
        }
        // The quit waits for the event loop, so this draw can finish first.
        QTimer::singleShot(0, &app, &QApplication::quit);
    };

    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, panel, &TGLPanel::Redraw);
    frames.start(10);
    if (options.isSet(screenshot)) {
        // The timer only raises a flag; the next draw takes the picture. With the default of 2 the
        // flag comes after 2000 ms and the program gives up at 12000 ms.
        QTimer::singleShot(static_cast<int>(seconds * 1000), [&] { shotDue = true; });
        // A panel that is never exposed never draws: give up rather than hang.
        QTimer::singleShot(static_cast<int>(seconds * 1000) + 10000, [&] {
            std::fprintf(stderr, "kuvek-sceneview: no frame was drawn\n");
            exitCode = 1;
            app.quit();
        });
    }
    window.show();
    app.exec();

    // This Clear runs outside the panel's callbacks, so the context must be made current by hand.
    panel->MakeCurrent();
    demo->Clear();
    return exitCode;
}
