#include <window_fixture.h>

#include <app_host.h>

#include <QEvent>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Allocations made while it lives are left out of the leak report (only under the sanitizer).
struct LeakCheckPause {
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
#endif
};


namespace {

// A widget whose handler of one event type fails.
class TFailingWidget : public QWidget {
public:
    static constexpr QEvent::Type Failing = QEvent::User;
    int Delivered = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != Failing)
            return QWidget::event(event);
        ++Delivered;
        throw std::runtime_error("NIL WAS ADDED");
    }
};

} // namespace

TEST(KuvekApplication, AnExceptionFromARealEventIsShownAndTheApplicationGoesOn)
{
    ModalAnswerer answerer;
    TFailingWidget widget;
    QCoreApplication::postEvent(&widget, new QEvent(TFailingWidget::Failing));
    ASSERT_TRUE(PumpUntil([&] { return answerer.Texts.size() == 1; }, 5000));
    EXPECT_EQ(widget.Delivered, 1);

    // A click whose handler throws is caught the same way.
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        throw 42;
    });
    button.show();
    {
        // Qt is built without exceptions: the throw skips the destructors in its frames, and what they
        // held (the mouse event's points) is Qt's leak, not the game's.
        [[maybe_unused]] const LeakCheckPause pause;
        QTest::mouseClick(&button, Qt::LeftButton);
    }
    ASSERT_TRUE(PumpUntil([&] { return answerer.Texts.size() == 2; }, 5000));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(answerer.Texts, (QStringList{QStringLiteral("NIL WAS ADDED"), QStringLiteral("Unknown exception")}));

    // Events keep flowing afterwards.
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    EXPECT_TRUE(PumpUntil([&] { return later; }, 5000));
    EXPECT_EQ(answerer.Texts.size(), 2);
}
