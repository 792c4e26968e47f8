// Run three times by CTest, under LANG=C, en_US.UTF-8 and ru_RU.UTF-8, with KUVEK_TEST_LANGUAGE telling
// which texts to expect. The window installs its translation from the system locale as the game does.
#include <window_fixture.h>

#include <app_host.h>
#include <qt_high_scores.h>
#include <settings_store.h>
#include <translations.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <array>

#include <map>

namespace {

struct Texts {
    const char* Translation;
    const char* Refusal;
    const char* NewGame;
    const char* NewGameTip;
    const char* SettingsTab;
    const char* Status;
    const char* Won; // the status with a player's name in it
    const char* HighScoreBox; // the input box's title and label
    const char* HighScoreError; // the error box's text before the file name
    const char* CancelButton; // Qt's own text of a box's button
};

const std::map<std::string, Texts> Expected{
    {"C", {"", "Должно быть не менее 2 игроков.", "New game", "Начать новую игру", "Settings", "No winner.", "Blue has won !!!",
           "Your result is in highscores | Your name:", "The high scores could not be stored in ", "Cancel"}},
    {"en", {"kuvek_en", "There must be at least 2 players.", "New game", "Start a new game", "Settings", "No winner.",
            "Blue has won!", "Your result is in the high scores | Your name:", "The high scores could not be stored in ", "Cancel"}},
    {"ru", {"kuvek_ru", "Должно быть не менее 2 игроков.", "Новая игра", "Начать новую игру", "Настройки",
            "Победителя нет.", "Blue победил !!!", "Ваш результат в таблице рекордов | Ваше имя:",
            "Не удалось сохранить таблицу рекордов в ", "Отмена"}},
};

const Texts& ExpectedTexts()
{
    static const std::string language = qEnvironmentVariable("KUVEK_TEST_LANGUAGE", QStringLiteral("C")).toStdString();
    return Expected.at(language);
}

// The game started from a folder that holds damaged translations of both languages: the translation
// comes from the game's own data folder all the same.
bool InstallFromADamagedWorkingDirectory()
{
    QTemporaryDir work;
    EXPECT_TRUE(QDir().mkpath(work.filePath("translations")));
    for (const char* name : {"translations/kuvek_en.qm", "translations/kuvek_ru.qm"}) {
        QFile damaged(work.filePath(name));
        EXPECT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, '\x3c'));
    }
    const QString previous = QDir::currentPath();
    EXPECT_TRUE(QDir::setCurrent(work.path()));
    const bool installed = InstallTranslation(*qApp, QLocale::system());
    QDir::setCurrent(previous);
    return installed;
}

class LocaleTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        static const bool installed = InstallFromADamagedWorkingDirectory();
        EXPECT_EQ(installed, *ExpectedTexts().Translation != '\0');
    }
};

QString Text(const char* text) { return QString::fromUtf8(text); }

TEST_F(LocaleTest, TheSystemLocaleChoosesTheTranslation)
{
    EXPECT_EQ(TranslationFor(QLocale::system()), Text(ExpectedTexts().Translation));
}

TEST_F(LocaleTest, CaptionsStandInTheReadersLanguage)
{
    auto form = MakeForm();
    const Texts& t = ExpectedTexts();
    EXPECT_EQ(Child<QPushButton>(*form, "Button1")->text(), Text(t.NewGame));
    EXPECT_EQ(Child<QPushButton>(*form, "Button1")->toolTip(), Text(t.NewGameTip));
    EXPECT_EQ(form->Pages()->tabText(form->Pages()->indexOf(form->Page(2))), Text(t.SettingsTab));
}

TEST_F(LocaleTest, ARefusalBoxStandsInTheReadersLanguage)
{
    auto form = MakeForm();
    Apply(*form, {.Width = 4, .Height = 4, .Types = {-1, TypeHuman, TypeNone, TypeNone, TypeNone}});
    Child<QPushButton>(*form, "Button1")->click();
    ASSERT_TRUE(PumpUntil([&] { return Settled(*form->Engine) && !Boxes.Texts.isEmpty(); }));
    EXPECT_EQ(TakeBoxes(), QStringList{Text(ExpectedTexts().Refusal)});
}

TEST_F(LocaleTest, QtsOwnButtonsStandInTheReadersLanguage)
{
    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), Text(ExpectedTexts().CancelButton));
}

TEST_F(LocaleTest, TheEnginesStatusStandsInTheReadersLanguage)
{
    auto form = MakeForm();
    form->Engine->ShowStatus("No winner.");
    EXPECT_EQ(Child<QLineEdit>(*form, "edit3")->text(), Text(ExpectedTexts().Status));
    form->Engine->ShowStatus(form->Engine->PlayerNames[2] + " has won !!!");
    EXPECT_EQ(Child<QLineEdit>(*form, "edit3")->text(), Text(ExpectedTexts().Won));
}

// The texts the window shows with their own wording under each locale: the untranslated ones as the game has
// always had them, the English in plain English with the players' colours named as on the flat board.
TEST_F(LocaleTest, TheWindowsWordsReadNaturallyInEnglishAndStayAsTheyWereUntranslated)
{
    struct Words {
        const char* ScoreBox;
        std::array<const char*, MaxPlayers + 1> Score3D;
        const char* ComputerBox4;
        const char* Quality;
        const char* StartStatus; // %1 and %2: the window's outer size
        const char* MyMove;
    };
    static const std::map<std::string, Words> expected{
        {"C", {"Kuvek of players", {"", "borwn: ", "синего:", "зеленого:", "пурпурного:"}, "Computer setings",
               "Qualityof 3D balls:", "%1X%2", "My turn is :"}},
        {"en", {"Players' chips", {"", "Red:", "Blue:", "Green:", "Yellow:"}, "Computer settings",
                "Quality of 3D balls:", "Window size %1 × %2", "Here is my move."}},
        {"ru", {"Фишки игроков", {"", "коричневого: ", "синего:", "зеленого:", "пурпурного:"},
                "Настройки компьютера", "Качество 3D шаров:", "Окно %1 × %2", "Мой ход:"}},
    };
    const std::string language = qEnvironmentVariable("KUVEK_TEST_LANGUAGE", QStringLiteral("C")).toStdString();
    const Words& w = expected.at(language);
    auto form = MakeForm();
    EXPECT_EQ(Child<QGroupBox>(*form, "scrbox")->title(), Text(w.ScoreBox));
    EXPECT_EQ(Child<QGroupBox>(*form, "GroupBox11")->title(), Text(w.ScoreBox));
    const QLabel* labels3D[] = {nullptr, Child<QLabel>(*form, "Label16"), Child<QLabel>(*form, "Label17"), Child<QLabel>(*form, "Label18"), Child<QLabel>(*form, "Label19")};
    for (int p = 1; p <= MaxPlayers; ++p)
        EXPECT_EQ(labels3D[p]->text(), Text(w.Score3D[static_cast<std::size_t>(p)])) << p;
    EXPECT_EQ(Child<QGroupBox>(*form, "GroupBox3")->title(), Text(w.ComputerBox4));
    EXPECT_EQ(Child<QLabel>(*form, "Label20")->text(), Text(w.Quality));
    EXPECT_EQ(Child<QLineEdit>(*form, "edit3")->text(),
              Text(w.StartStatus).arg(form->OuterSize().width()).arg(form->OuterSize().height()));
    form->Engine->ShowStatus("My turn is :");
    EXPECT_EQ(Child<QLineEdit>(*form, "edit3")->text(), Text(w.MyMove));
}

TEST_F(LocaleTest, TheHighScoreBoxesStandInTheReadersLanguage)
{
    QTemporaryDir dir;
    // A regular file where the store's folder should be: the new high score cannot be stored.
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString file = dir.filePath("blocked/kuvek.ini");
    QWidget window;
    QPlainTextEdit memo;
    TSettingsStore store(file);
    TStoreHighScores tables(store);
    TAppHost host(&window);
    TWindowHighScoreHost boxes(&window, host, &memo);
    THighScoreBoard board(tables, boxes);
    board.LoadHighScores("LinesHigh");

    Boxes.Names << QStringLiteral("Vera");
    EXPECT_EQ(board.CheckHighScore(50, "LinesHigh"), 1);
    const QStringList shown = TakeBoxes();
    ASSERT_EQ(shown.size(), 2);
    // The input box is remembered as "title | label | its text".
    EXPECT_EQ(shown[0].section(" | ", 0, 1), Text(ExpectedTexts().HighScoreBox));
    EXPECT_EQ(shown[1], Text(ExpectedTexts().HighScoreError) + file + ".");
}

} // namespace
