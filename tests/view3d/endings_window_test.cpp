// Games of computers played one after another by "autorun" on "3D Kuvek": every ending shows its words and its
// explosion before the next game starts. KUVEK_3D_ENDINGS sets how many endings (scripts/soak-3d-endings.sh runs
// hundreds), KUVEK_3D_ENDINGS_SEED the stream of draws.
#include <window_fixture.h>

#include "presenter_probe.h"

#include <random.h>
#include <tglpanel.h>

#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

int EnvOr(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The draws of a seeded generator: the same games for the same seed; the engine's reseeding is ignored.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : gen_(seed) { SetRandomSource(this); }
    ~SeededRandom() override { SetRandomSource(nullptr); }
    std::uint32_t Next(std::uint32_t n) override { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(gen_); }
    void Seed(std::uint64_t) override {}

private:
    std::mt19937 gen_;
};

struct Ending {
    int Winner = -1;
    bool Words = false, Explosion = false;
};

class Endings3D : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form = MakeForm();
        presenter = AttachPresenter(*form);
        DriveClock(*presenter, &now);
    }
    void TearDown() override
    {
        form.reset();
        WindowTest::TearDown();
    }

    // Plays `games` endings of `computers` computers on a field of w x h; what each ending showed, in order.
    std::vector<Ending> Play(int computers, int w, int h, int games)
    {
        GameSetup setup;
        setup.Width = w;
        setup.Height = h;
        setup.Level = 1;
        for (int n = 1; n <= MaxPlayers; ++n)
            setup.Types[n] = n <= computers ? TypeComputer : TypeNone;
        Apply(*form, setup);
        form->Pages()->setCurrentWidget(form->Page(4));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Child<TGLPanel>(*form, "GLPanel1")->GLWindow()));
        TGkuvek& e = *form->Engine;
        std::vector<Ending> endings;
        auto winner = e.OnWinner;
        e.OnWinner = [&, winner](int w, int unused, TGkuvek* sender) {
            endings.push_back({w});
            winner(w, unused, sender);
        };
        TGLPanel* panel = Child<TGLPanel>(*form, "GLPanel1");
        auto draw = panel->OnGLDraw;
        panel->OnGLDraw = [&, draw](TGLPanel& p) {
            draw(p);
            if (endings.empty())
                return;
            endings.back().Words = endings.back().Words || WordsShown(*presenter);
            endings.back().Explosion = endings.back().Explosion || SceneHas(*presenter, 212);
        };
        Child<QCheckBox>(*form, "CheckBox6")->setChecked(true);
        const bool done = PumpUntil([&] {
            now += 0.03 / 86400;
            return static_cast<int>(endings.size()) > games;
        }, 60000 + 8000 * games);
        EXPECT_TRUE(done) << endings.size() << " endings of " << games << " (" << computers << " computers on " << w
                          << "x" << h << "); engine state " << int(e.State) << ", holds " << e.TurnHolds()
                          << ", step pending " << e.StepPending() << ", thinking " << e.Thinking() << ", stopped "
                          << e.Stopped << ", new game requested " << e.NewGameRequested << "; view: "
                          << ViewState(*presenter) << ", timer "
                          << form->Timer()->isActive();
        // A box (an error shown, a refused start) turns autorun off: it would end the series unseen.
        for (const QString& box : TakeBoxes())
            ADD_FAILURE() << "a box on " << computers << " computers on " << w << "x" << h << " after " << endings.size()
                          << " endings: " << box.toStdString();
        Child<QCheckBox>(*form, "CheckBox6")->setChecked(false);
        Child<QPushButton>(*form, "Button10")->click();
        panel->OnGLDraw = draw;
        e.OnWinner = winner;
        // The last ending counted is the one the next game's start cut short, if any.
        if (!endings.empty())
            endings.pop_back();
        return endings;
    }

    std::unique_ptr<TForm1> form;
    T3DPresenter* presenter = nullptr;
    double now = 46000.5;
};

TEST_F(Endings3D, EveryEndingOfAnAutorunShowsItsWordsAndItsExplosion)
{
    const std::uint32_t seed = static_cast<std::uint32_t>(EnvOr("KUVEK_3D_ENDINGS_SEED", 26));
    const int total = EnvOr("KUVEK_3D_ENDINGS", 6);
    SeededRandom random(seed);
    struct Field {
        int Computers, W, H;
    };
    std::vector<Field> fields{{2, 3, 3}, {3, 4, 4}, {4, 4, 4}, {2, 2, 3}, {4, 3, 3}, {3, 5, 4}};
    // One of them alone, to follow a fault.
    if (const int only = EnvOr("KUVEK_3D_ENDINGS_FIELD", 0); only >= 1 && only <= static_cast<int>(fields.size()))
        fields = {fields[static_cast<std::size_t>(only - 1)]};
    const int each = std::max(1, total / static_cast<int>(fields.size()));
    int checked = 0;
    for (const Field& f : fields) {
        const std::vector<Ending> endings = Play(f.Computers, f.W, f.H, each);
        for (std::size_t k = 0; k < endings.size(); ++k) {
            const Ending& end = endings[k];
            EXPECT_TRUE(end.Words) << f.Computers << " computers on " << f.W << "x" << f.H << ", ending " << k
                                   << " (winner " << end.Winner << "): no words; seed " << seed;
            // A game without a winner has no chip to explode.
            if (end.Winner > 0) {
                EXPECT_TRUE(end.Explosion) << f.Computers << " computers on " << f.W << "x" << f.H << ", ending "
                                           << k << " (winner " << end.Winner << "): no explosion; seed " << seed;
            }
            ++checked;
        }
    }
    std::printf("3D endings: %d checked, seed %u\n", checked, seed);
    EXPECT_GE(checked, total / 2);
}

} // namespace
