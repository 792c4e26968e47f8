// kuvek-sceneview: shows a demo tree of the scene library in an OpenGL panel, animated by the
// clock. With --screenshot FILE --after SECONDS it saves a frame after that time and exits.
#include "demo_scene.h"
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
    return QDate(1899, 12, 30).daysTo(now.date()) + now.time().msecsSinceStartOfDay() / (SecondsPerDay * 1000);
}

void SetUpGL()
{
    ResetSceneMaterial();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    constexpr GLfloat light[] = {3, 6, 8, 0};
    constexpr GLfloat white[] = {1, 1, 1, 1};
    constexpr GLfloat ambient[] = {0.25f, 0.25f, 0.25f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glClearColor(0.05f, 0.07f, 0.15f, 1);
}

void SetUpProjection(TGLPanel& panel)
{
    const int w = panel.ClientWidth(), h = std::max(1, panel.ClientHeight());
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, double(w) / h, 0.5, 100);
    glMatrixMode(GL_MODELVIEW);
}

// The frame just drawn, read from the back buffer before the swap.
QImage ReadFrame(TGLPanel& panel)
{
    QImage image(panel.ClientWidth(), panel.ClientHeight(), QImage::Format_RGBA8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    return image.mirrored();
}

}  // namespace

int main(int argc, char** argv)
{
    StartSceneLibrary();
    QApplication app(argc, argv);
    QApplication::setApplicationName("kuvek-sceneview");

    QCommandLineParser options;
    options.setApplicationDescription("Shows the scene library's demo tree.");
    options.addHelpOption();
    const QCommandLineOption screenshot("screenshot", "Save a frame to FILE and exit.", "FILE");
    const QCommandLineOption after("after", "Seconds to run before the screenshot (default 2).", "SECONDS", "2");
    options.addOption(screenshot);
    options.addOption(after);
    options.process(app);
    bool okAfter = false;
    const double seconds = options.value(after).toDouble(&okAfter);
    if (!okAfter || seconds < 0) {
        std::fprintf(stderr, "kuvek-sceneview: --after takes a number of seconds\n");
        return 2;
    }

    QWidget window;
    window.setWindowTitle("Kuvek scene view");
    window.resize(800, 600);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new TGLPanel(&window);
    layout->addWidget(panel);

    DemoScene demo;
    bool shotDue = false;
    int exitCode = 0;
    panel->OnGLInit = [](TGLPanel&) { SetUpGL(); };
    panel->OnGLPrep = [&](TGLPanel&) {
        SceneTime = Now();
        demo.Build();
    };
    panel->OnResize = [](TGLPanel& p) { SetUpProjection(p); };
    panel->OnGLDraw = [&](TGLPanel& p) {
        SceneTime = Now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        gluLookAt(0, 2.5, 11, 0, 0, 0, 0, 1, 0);
        demo.Render();
        if (!shotDue)
            return;
        shotDue = false;
        const QString file = options.value(screenshot);
        if (!ReadFrame(p).save(file)) {
            std::fprintf(stderr, "kuvek-sceneview: cannot write %s\n", qPrintable(file));
            exitCode = 1;
        }
        QTimer::singleShot(0, &app, &QApplication::quit);
    };

    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, panel, &TGLPanel::Redraw);
    frames.start(10);
    if (options.isSet(screenshot)) {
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

    panel->MakeCurrent();
    demo.Clear();
    return exitCode;
}
