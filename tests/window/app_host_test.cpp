/*
 * Checks that failures reach the player as modal boxes and leave the application usable. Handlers
 * that throw go through NotifyGuarded, a game with too few players is refused by the engine, and a
 * window closed in the middle of a search must bring that search to a stop.
 */
#include <window_fixture.h>

#include <app_host.h>

#include <stdexcept>

TEST(AppHost, AnExceptionLeavingAHandlerIsShownAndTheApplicationGoesOn)
{
    // Must be alive before the first throw, because the texts of the boxes are collected here and
    // compared below.
    ModalAnswerer answerer;
    EXPECT_FALSE(NotifyGuarded([]() -> bool { throw std::runtime_error("NIL WAS ADDED"); }));
    EXPECT_FALSE(NotifyGuarded([]() -> bool { throw 42; }));
    EXPECT_TRUE(NotifyGuarded([] { return true; }));
    EXPECT_EQ(answerer.Texts, (QStringList{QStringLiteral("NIL WAS ADDED"), QStringLiteral("Unknown exception")}));
    // Events keep flowing afterwards.
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    EXPECT_TRUE(PumpUntil([&] { return later; }));
}

TEST_F(WindowTest, TheEnginesRefusalIsAModalBoxWithOneButton)
{
    auto form = MakeForm();
    // Slot 0 is a filler and players start at 1, so this leaves one human, below the minimum of
    // two.
    Apply(*form, {.Types = {-1, TypeHuman, TypeNone, TypeNone, TypeNone}});
    NewGame(*form);
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Должно быть не менее 2 игроков.")});
    EXPECT_EQ(form->Engine->State, StateIdle);
    // The next game can be started at once.
    Apply(*form, {});
    NewGame(*form);
    EXPECT_EQ(form->Engine->State, StateAwaitFrom);
}

TEST_F(WindowTest, ClosingTheWindowDuringASearchStopsIt)
{
    auto form = MakeForm();
    Apply(*form, {.Width = 11, .Height = 9, .Types = {-1, TypeComputer, TypeComputer, TypeNone, TypeNone}, .Level = 5});
    TGkuvek& e = *form->Engine;
    // Waiting for ProgressPos to reach 2 makes sure the close lands inside a running search, not
    // before it.
    const auto closed = OnceWhileSearching(*form, [&] { return e.ProgressPos >= 2; }, [&] { form->close(); });
    Child<QPushButton>(*form, "Button1")->click();
    ASSERT_TRUE(PumpUntil([&] { return *closed && Settled(e); }));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(e.Thinking());
    EXPECT_EQ(e.State, StateIdle);
    EXPECT_EQ(e.Counts[1], 2);
    EXPECT_EQ(e.Counts[2], 2);
}
