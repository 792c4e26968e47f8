/*
 * Each test acts out a start, a store and a restart of the game on one settings file. A test
 * plants raw bytes with WriteStore where it needs an old or broken store, and does so before
 * MakeForm, since the form already holds the file's values when MakeForm returns. Values then go
 * into the form, the Settings page is opened and Button14 is clicked, which writes the file before
 * the click returns. The result is read back through a second form, a new TSettingsStore, or the
 * bytes themselves. A store that fails shows a message box, which TakeBoxes hands over and clears.
 * The last two tests leave the window out and use TSettingsStore on a temporary folder.
 */
#include <window_fixture.h>

#include <settings_store.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QSpinBox>

#include <unistd.h>

namespace {

// Everything a restart must bring back.
struct Snapshot {
    // Of fills these members by position, so their order must match its braces. Two bools swapped
    // here would still compile and would be compared under the wrong names.
    int Width, Height;
    bool Delay, DefaultField, Autorun, Sounds;
    int Quality;
    // Filled in the order CheckBox8, 9, 10, 11, 13, 14; CheckBox12 is missing from the row because
    // Sounds holds it.
    std::array<bool, 6> Boxes3D;
    // Indexed by player number from 1; slot 0 stays as the empty braces leave it and is not
    // compared.
    std::array<TPlayerRec, MaxPlayers + 1> Players;

    // Takes the field, the delay and the players from the engine and the rest from the widgets, so
    // a value that reaches one side but not the other shows up as a difference. It copies
    // everything, so the result may outlive the form.
    static Snapshot Of(const TForm1& f)
    {
        Snapshot s{f.Engine->FieldWidth,     f.Engine->FieldHeight,  f.Engine->Delay,
                   f.Engine->DefaultField,   Child<QCheckBox>(f, "CheckBox6")->isChecked(), Child<QCheckBox>(f, "CheckBox12")->isChecked(),
                   Child<QSpinBox>(f, "SpinEdit7")->value(),
                   {Child<QCheckBox>(f, "CheckBox8")->isChecked(), Child<QCheckBox>(f, "CheckBox9")->isChecked(), Child<QCheckBox>(f, "CheckBox10")->isChecked(),
                    Child<QCheckBox>(f, "CheckBox11")->isChecked(), Child<QCheckBox>(f, "CheckBox13")->isChecked(), Child<QCheckBox>(f, "CheckBox14")->isChecked()},
                   {}};
        for (int n = 1; n <= MaxPlayers; ++n)
            s.Players[n] = f.Engine->Players[n];
        return s;
    }
};

// Uses EXPECT throughout, so a single run reports all the values that differ; the player number is
// printed because the three player checks look alike in a failure. Of a player record it compares
// these three members and no others.
void ExpectSame(const Snapshot& a, const Snapshot& b)
{
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.Delay, b.Delay);
    EXPECT_EQ(a.DefaultField, b.DefaultField);
    EXPECT_EQ(a.Autorun, b.Autorun);
    EXPECT_EQ(a.Sounds, b.Sounds);
    EXPECT_EQ(a.Quality, b.Quality);
    EXPECT_EQ(a.Boxes3D, b.Boxes3D);
    for (int n = 1; n <= MaxPlayers; ++n) {
        EXPECT_EQ(a.Players[n].Kind, b.Players[n].Kind) << n;
        EXPECT_EQ(a.Players[n].Level, b.Players[n].Level) << n;
        EXPECT_EQ(a.Players[n].Lightened, b.Players[n].Lightened) << n;
    }
}

// Opens the Settings page before the click, the same way a player gets to the button. The caller
// can look at the file or call TakeBoxes straight afterwards without pumping events.
void StoreSettings(TForm1& form)
{
    form.Pages()->setCurrentWidget(form.Page(2));
    Child<QPushButton>(form, "Button14")->click();
}

// Shared by the cases of a missing, an unreadable and a blocked store, so that all of them must
// end in the same state as a first start.
void ExpectFirstStart(const TForm1& f)
{
    EXPECT_EQ(f.Engine->FieldWidth, 5);
    EXPECT_EQ(f.Engine->FieldHeight, 5);
    EXPECT_TRUE(f.Engine->DefaultField);
    EXPECT_FALSE(f.Engine->Delay);
    EXPECT_FALSE(Child<QCheckBox>(f, "CheckBox6")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(f, "CheckBox12")->isChecked());
    EXPECT_TRUE(f.SoundsOn);
    // Slot 0 is padding to let the index be the player number: 1 is human, 2 is a computer, 3 and
    // 4 are empty.
    const std::uint8_t kinds[] = {0, KindHuman, KindComputer, KindNone, KindNone};
    for (int n = 1; n <= MaxPlayers; ++n) {
        EXPECT_EQ(f.Engine->Players[n].Kind, kinds[n]) << n;
        EXPECT_EQ(f.Engine->Players[n].Level, 3) << n;
        EXPECT_FALSE(f.Engine->Players[n].Lightened) << n;
        EXPECT_EQ(f.Look.Names[n], QString::fromUtf8(DefaultPlayerNames[n]));
        EXPECT_EQ(f.Look.Colors[n], DefaultPlayerColors[n]);
        // The engine keeps the name apart from the form's Look, so both are checked; a name
        // changed in one place alone would pass the check on Look.
        EXPECT_EQ(f.Engine->PlayerNames[n], DefaultPlayerNames[n]);
    }
}

} // namespace

TEST_F(WindowTest, FirstStartWithAnEmptyStore)
{
    // If a store were left here from elsewhere, the defaults and the last check below would prove
    // nothing.
    ASSERT_FALSE(QFile::exists(StoreFile()));
    auto form = MakeForm();
    ExpectFirstStart(*form);
    EXPECT_EQ(Child<QSpinBox>(*form, "SpinEdit7")->value(), 10);
    // Reading writes nothing.
    EXPECT_FALSE(QFile::exists(StoreFile()));
}

TEST_F(WindowTest, StoreSettingsAndARestartRestoreEveryValue)
{
    // Declared outside the block so that it survives the first form, which is destroyed before the
    // second one is made, as in a real restart.
    Snapshot stored{};
    {
        auto form = MakeForm();
        // The -1 heads the list for the unused slot 0, so that Types[n] belongs to player n.
        Apply(*form, {.Width = 7, .Height = 6, .Types = {-1, TypeComputer, TypeHuman, TypeComputer, TypeNone},
                      .Level = 4, .Delay = true});
        form->Pages()->setCurrentWidget(form->Page(2));
        // This box and the next spin box give single players a value of their own: player 1
        // becomes Lightened, and player 3 gets level 2 in place of the 4 that Apply gave to all. A
        // store that wrote one value for every player would fail.
        Child<QCheckBox>(*form, "CheckBox4")->setChecked(true);
        Child<QSpinBox>(*form, "SpinEdit4")->setValue(2);
        Child<QCheckBox>(*form, "CheckBox6")->setChecked(true);
        Child<QCheckBox>(*form, "CheckBox12")->setChecked(false);
        Child<QSpinBox>(*form, "SpinEdit7")->setValue(25);
        // Flipping each box, instead of setting a fixed state, makes it differ from what a fresh
        // form shows, so a box left out of the store comes back wrong.
        for (QCheckBox* box : {Child<QCheckBox>(*form, "CheckBox8"), Child<QCheckBox>(*form, "CheckBox9"), Child<QCheckBox>(*form, "CheckBox10"), Child<QCheckBox>(*form, "CheckBox11"),
                               Child<QCheckBox>(*form, "CheckBox13"), Child<QCheckBox>(*form, "CheckBox14")})
            box->setChecked(!box->isChecked());
        Child<QPushButton>(*form, "Button14")->click();
        stored = Snapshot::Of(*form);
        EXPECT_EQ(stored.Players[1].Lightened, true);
        EXPECT_EQ(stored.Players[3].Level, 2);
    }
    // QSettings serves as an independent reader here: a key misspelt alike in the store's writing
    // and reading would still restore well, but would be missing in this view.
    const QSettings raw(StoreFile(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("settings/ini").toString(), QStringLiteral("1"));
    EXPECT_EQ(raw.value("settings/horzsize").toString(), QStringLiteral("7"));
    EXPECT_EQ(raw.value("settings/delay").toString(), QStringLiteral("1"));
    EXPECT_EQ(raw.value("players/player1type").toString(), QStringLiteral("comp"));
    EXPECT_EQ(raw.value("players/player2type").toString(), QStringLiteral("hum"));
    EXPECT_EQ(raw.value("players/player4type").toString(), QStringLiteral("none"));
    // Colours are stored as decimal text: 4474077 is 0x4444DD.
    EXPECT_EQ(raw.value("players/player1color").toString(), QStringLiteral("4474077"));
    EXPECT_EQ(raw.value("players/player1name").toString(), QStringLiteral("Red"));

    auto restarted = MakeForm();
    ExpectSame(Snapshot::Of(*restarted), stored);
    // Entering the tab shows the stored quality, which is the one in use.
    restarted->Pages()->setCurrentWidget(restarted->Page(2));
    EXPECT_EQ(Child<QSpinBox>(*restarted, "SpinEdit7")->value(), 25);
    EXPECT_EQ(restarted->SphereQuality, 25);
}

TEST_F(WindowTest, AHandBrokenStoreStartsWithDefaultsAndClampedValues)
{
    // Two rules meet in this text. A number outside its range is moved to the nearest end, so
    // horzsize 12 gives 11 and quality 99 gives 60; a text that is no number leaves the default,
    // so vertsize "lots" gives 5. The section names are also spelt in mixed case.
    WriteStore("[Settings]\nini=1\nhorzsize=12\nvertsize=lots\ndelay=yes\n"
               "[3D]\nquality=99\ntexture=stone.teX\n"
               "[players]\nplayer1type=hum\nplayer1gl=9\nplayer1color=blue\nplayer1name=Ann\n"
               "player2type=robot\nplayer3type=comp\nplayer3gl=0\nplayer4type=comp\nplayer4color=a,b,c\n");
    auto form = MakeForm();
    const TGkuvek& e = *form->Engine;
    EXPECT_EQ(e.FieldWidth, 11);
    EXPECT_EQ(e.FieldHeight, 5);
    EXPECT_FALSE(e.Delay);
    EXPECT_EQ(Child<QSpinBox>(*form, "SpinEdit7")->value(), 60);
    EXPECT_EQ(form->Settings->TextureFile(), QStringLiteral("stone.teX"));
    EXPECT_EQ(e.Players[1].Kind, KindHuman);
    // The 9 comes down to 5, not to 6: level 6 is the expert, which a number that is too high does
    // not select.
    EXPECT_EQ(e.Players[1].Level, 5);
    EXPECT_EQ(form->Look.Names[1], QStringLiteral("Ann"));
    EXPECT_EQ(form->Engine->PlayerNames[1], "Ann"); // the engine's win messages name her
    EXPECT_EQ(form->Look.Colors[1], DefaultPlayerColors[1]);
    // An unknown type word empties the seat instead of keeping the default, which for player 2
    // would be a computer.
    EXPECT_EQ(e.Players[2].Kind, KindNone);
    EXPECT_EQ(e.Players[3].Kind, KindComputer);
    EXPECT_EQ(e.Players[3].Level, 1);
    // QSettings would make a list of three strings out of "a,b,c"; here it is one text that is no
    // number, so the default colour stays.
    EXPECT_EQ(form->Look.Colors[4], DefaultPlayerColors[4]);
    EXPECT_EQ(Child<QLabel>(*form, "Label1")->text(), QStringLiteral("Ann"));
}

TEST_F(WindowTest, AStoreThatCannotBeReadStartsWithTheDefaults)
{
    // The length is given because the text starts with a zero byte, at which a plain conversion
    // from a C string would stop and leave an empty array.
    const QByteArray junk[] = {QByteArray("\x00\xff\xfe\x01\x02garbage", 12), QByteArray("[sett"),
                               QByteArray(4096, '\xa7')};
    for (const QByteArray& text : junk) {
        WriteStore(text);
        auto form = MakeForm();
        ExpectFirstStart(*form);
        // Storing puts a good store in the broken one's place.
        Apply(*form, {.Width = 8});
        form->Pages()->setCurrentWidget(form->Page(2));
        Child<QPushButton>(*form, "Button14")->click();
        // A new TSettingsStore reads the file itself, so the 8 cannot come from something the form
        // still holds in memory.
        EXPECT_EQ(TSettingsStore().ReadInteger("settings", "horzsize", 0), 8);
    }
    // A folder in the store's place can be neither read nor written.
    ASSERT_TRUE(QFile::remove(StoreFile()));
    // This would fail while a file of that name exists, which is why the store written by the loop
    // is removed first.
    ASSERT_TRUE(QDir().mkpath(StoreFile()));
    auto form = MakeForm();
    ExpectFirstStart(*form);
    form->Pages()->setCurrentWidget(form->Page(2));
    Child<QPushButton>(*form, "Button14")->click();
    // A failed store must leave the thing in its way alone as well as report it, and report it
    // once.
    EXPECT_TRUE(QFileInfo(StoreFile()).isDir());
    EXPECT_EQ(TakeBoxes(),
              QStringList{QStringLiteral("The settings could not be stored in %1.").arg(StoreFile())});
}

TEST_F(WindowTest, ANewKeyJoinsTheSectionAsTheFileSpellsIt)
{
    WriteStore("[SETTINGS]\n; only a note\n[Players]\nplayer1name=Ann\n");
    auto form = MakeForm();
    StoreSettings(*form);
    const QByteArray text = ReadStore();
    // The new key goes directly under the header, ahead of the note. That no lower-case header
    // appears shows that the existing section was extended and no second one was begun beside it.
    EXPECT_TRUE(text.startsWith("[SETTINGS]\nini=1\n")) << text.constData();
    EXPECT_FALSE(text.contains("[settings]")) << text.constData();
    EXPECT_FALSE(text.contains("[players]")) << text.constData();
    EXPECT_TRUE(text.contains("; only a note\n"));
}

TEST_F(WindowTest, SectionNamesCompareWithoutRegardToCase)
{
    WriteStore("[SETTINGS]\nhorzsize=7\n[3D]\nblending=0\ntexture=x.teX\n");
    {
        auto form = MakeForm();
        EXPECT_EQ(form->Engine->FieldWidth, 7);
        EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBox8")->isChecked());
        form->Pages()->setCurrentWidget(form->Page(2));
        Child<QPushButton>(*form, "Button14")->click();
    }
    QSettings raw(StoreFile(), QSettings::IniFormat);
    // The names are folded before they are compared as a whole list. If storing had added
    // "settings" beside "SETTINGS", the list would hold that name twice and the check would fail.
    QStringList folded;
    for (const QString& group : raw.childGroups())
        folded << group.toLower();
    folded.sort();
    EXPECT_EQ(folded, (QStringList{"3d", "players", "settings"}));
    // The written store keeps the key that is only read.
    TSettingsStore store;
    EXPECT_EQ(store.TextureFile(), QStringLiteral("x.teX"));
    EXPECT_EQ(store.ReadInteger("Settings", "horzsize", 0), 7);
}

TEST_F(WindowTest, StoringReplacesTheFileWholeInsteadOfRewritingIt)
{
    {
        auto form = MakeForm();
        form->Pages()->setCurrentWidget(form->Page(2));
        Child<QPushButton>(*form, "Button14")->click();
    }
    const QByteArray before = ReadStore();
    ASSERT_FALSE(before.isEmpty());
    // A second name for the old file: a write in place would change it too.
    const QString keep = StoreFile() + QStringLiteral(".kept");
    // A hard link is a second name for the same data. If the new store is a new file moved into
    // place, the kept name still leads to the old bytes; had the old file been written over, both
    // names would show horzsize=9. The link lies beside the store because hard links cannot cross
    // file systems.
    ASSERT_EQ(::link(QFile::encodeName(StoreFile()).constData(), QFile::encodeName(keep).constData()), 0);
    {
        auto form = MakeForm();
        Apply(*form, {.Width = 9});
        form->Pages()->setCurrentWidget(form->Page(2));
        Child<QPushButton>(*form, "Button14")->click();
    }
    QFile kept(keep);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    EXPECT_NE(ReadStore(), before);
    EXPECT_TRUE(ReadStore().contains("horzsize=9"));
}

TEST_F(WindowTest, HighScoresReadTheirDefaultsAndRoundTrip)
{
    TSettingsStore store;
    THighTable table = store.LoadHighScores("LinesHigh");
    // Tables count from 1, and a section missing from the store reads as "Nobody" with a score of
    // 0.
    EXPECT_EQ(table.Names[1], std::string("Nobody"));
    EXPECT_EQ(table.Scores[15], 0);
    table.Names[2] = "Vera";
    table.Scores[2] = 1234;
    ASSERT_TRUE(store.StoreHighScores("BlocksHigh", table));
    // Stored as "BlocksHigh" and asked for as "blockshigh" through a new store, which shows both
    // that the table is already on disk and that the section's case does not matter.
    const THighTable back = TSettingsStore().LoadHighScores("blockshigh");
    EXPECT_EQ(back.Names[2], std::string("Vera"));
    EXPECT_EQ(back.Scores[2], 1234);
    EXPECT_EQ(TSettingsStore().LoadHighScores("LinesHigh").Scores[2], 0);
    // The memo shows the table of the 3D presentation, which keeps the one copy in memory (see the 3D
    // Lines window tests).
}

TEST_F(WindowTest, StoredValuesAreNeverTurnedIntoTypes)
{
    // QSettings gives a value starting with @Rect, @ByteArray or @Variant a type, and splits one
    // with commas into a list. The store must hand all four over as plain text. The doubled
    // backslashes are C++ spelling; the file holds single ones.
    WriteStore("[settings]\nini=1\n[players]\nplayer1name=@Rect(1 2 3 4)\nplayer2name=@ByteArray(Ann)\n"
               "player3name=a,b,c\nplayer4name=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\n");
    auto form = MakeForm();
    EXPECT_EQ(form->Look.Names[1], QStringLiteral("@Rect(1 2 3 4)"));
    EXPECT_EQ(form->Look.Names[2], QStringLiteral("@ByteArray(Ann)"));
    EXPECT_EQ(form->Look.Names[3], QStringLiteral("a,b,c"));
    EXPECT_EQ(form->Look.Names[4], QStringLiteral("@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)"));
    form->Pages()->setCurrentWidget(form->Page(2));
    Child<QPushButton>(*form, "Button14")->click();
    const QByteArray text = ReadStore();
    // QSettings would double a leading @ when writing; the line must come out exactly as it came
    // in, or the name would change with each store.
    EXPECT_TRUE(text.contains("player1name=@Rect(1 2 3 4)\n")) << text.constData();
    EXPECT_TRUE(text.contains("player4name=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\n")) << text.constData();
}

TEST_F(WindowTest, AVariantNestedThousandsDeepIsOnlyText)
{
    // A QVariantList holding one element, 30,000 times over: Qt's own reader recursed into it.
    QByteArray nested = "@Variant(";
    for (int i = 0; i < 30000; ++i)
        nested += "\\0\\0\\0\\t\\0\\0\\0\\0\\x1";
    nested += "\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)";
    // Each round adds 19 characters, so this one line is over 570,000 characters long. The sound
    // keys before and after it show that skipping it does not end the reading of the file.
    const QByteArray line = "player1name=" + nested;
    WriteStore("[settings]\nini=1\nhorzsize=7\n[players]\n" + line + "\nplayer2name=Ann\n");
    auto form = MakeForm();
    EXPECT_EQ(form->Engine->FieldWidth, 7);
    // Too long for a line, the name is not read, and storing writes it back as it was.
    EXPECT_EQ(form->Look.Names[1], QStringLiteral("Red"));
    EXPECT_EQ(form->Look.Names[2], QStringLiteral("Ann"));
    form->Pages()->setCurrentWidget(form->Page(2));
    Child<QPushButton>(*form, "Button14")->click();
    // The line breaks at both ends make this a match of the whole line, so a name cut short or
    // added to would not pass.
    EXPECT_TRUE(ReadStore().contains("\n" + line + "\n"));
}

TEST_F(WindowTest, AStrayQuoteLosesNoHighScoreWhenStored)
{
    // The quote after nme1= is never closed. A reader that honours quotes would run past the end
    // of the line and take Bob's score and Ann's entry into the name; here a value ends with its
    // line and the quote is part of it.
    WriteStore("[LinesHigh]\nnme1=\"Bob\nscr1=120\nnme2=Ann\nscr2=90\n[BlocksHigh]\nnme1=Eve\nscr1=7\n"
               "[settings]\nhorzsize=6\n");
    {
        auto form = MakeForm();
        EXPECT_EQ(form->Engine->FieldWidth, 6);
        // The window keeps no table of its own; the store reads what the 3D presentation would show.
        const THighTable read = form->Settings->LoadHighScores("LinesHigh");
        EXPECT_EQ(read.Names[1], std::string("\"Bob"));
        EXPECT_EQ(read.Scores[2], 90);
        form->Pages()->setCurrentWidget(form->Page(2));
        Child<QPushButton>(*form, "Button14")->click();
    }
    TSettingsStore store;
    const THighTable lines = store.LoadHighScores("LinesHigh");
    EXPECT_EQ(lines.Names[1], std::string("\"Bob"));
    EXPECT_EQ(lines.Scores[1], 120);
    EXPECT_EQ(lines.Names[2], std::string("Ann"));
    EXPECT_EQ(lines.Scores[2], 90);
    EXPECT_EQ(store.LoadHighScores("BlocksHigh").Names[1], std::string("Eve"));
    EXPECT_EQ(store.ReadInteger("settings", "horzsize", 0), 6);
}

TEST_F(WindowTest, KeysAndSectionsTheStoreCannotReadAreWrittenBackUnchanged)
{
    const QByteArray kept[] = {"; hand-written note", "[x/y]", "k=v", "odd line without a value",
                               "weird/key=1", "\xff\xfe=not text"};
    // The order matters: the odd lines and the note fall inside [settings], among keys the store
    // does rewrite, while "k=v" comes under [x/y], so a whole foreign section has to survive too.
    WriteStore("[settings]\nhorzsize=6\n" + kept[3] + "\n" + kept[4] + "\n" + kept[5] + "\n" + kept[0] + "\n" + kept[1] +
               "\n" + kept[2] + "\n");
    auto form = MakeForm();
    EXPECT_EQ(form->Engine->FieldWidth, 6);
    Apply(*form, {.Width = 9});
    form->Pages()->setCurrentWidget(form->Page(2));
    Child<QPushButton>(*form, "Button14")->click();
    const QByteArray text = ReadStore();
    EXPECT_TRUE(text.contains("horzsize=9\n"));
    for (const QByteArray& line : kept)
        EXPECT_TRUE(text.contains(line + "\n")) << line.constData() << "\n" << text.constData();
}

TEST_F(WindowTest, AFifoInTheStoresPlaceMeansDefaultsAndStoringFails)
{
    // No store has been written yet, so the folder for the FIFO may not exist.
    QDir().mkpath(QFileInfo(StoreFile()).absolutePath());
    const FifoWatch fifo(StoreFile());
    auto form = MakeForm();
    // Opening a FIFO for reading normally waits until somebody opens it for writing, so a store
    // that did so would hang the window at its start. The check is repeated after storing, which
    // may read the old file too.
    EXPECT_FALSE(fifo.ReaderWasBlocked());
    ExpectFirstStart(*form);
    form->Pages()->setCurrentWidget(form->Page(2));
    Child<QPushButton>(*form, "Button14")->click();
    EXPECT_FALSE(fifo.ReaderWasBlocked());
    EXPECT_EQ(TakeBoxes(),
              QStringList{QStringLiteral("The settings could not be stored in %1.").arg(StoreFile())});
    EXPECT_FALSE(QFileInfo(StoreFile()).isFile());
}

TEST_F(WindowTest, NumbersOutOfRangeTakeTheNearestValidValue)
{
    struct Case {
        const char* Text;
        int Width, Quality, Level;
        std::uint32_t Colour;
    };
    // The first number is one above the largest int and the fourth one below the smallest:
    // overflow must end at the limit, not wrap round or count as unreadable. "5abc" must not be
    // read as 5. Its width cannot tell, since the default is 5 as well, but the quality stays at
    // 10 and the colour at its default.
    const Case cases[] = {
        {"2147483648", 11, 60, 5, 0xFFFFFF},
        {"2147483647", 11, 60, 5, 0xFFFFFF},
        {"99999999999999999999999999", 11, 60, 5, 0xFFFFFF},
        {"-2147483649", 2, 2, 1, 0},
        {"+7", 7, 7, 5, 7},
        {" 3 ", 3, 3, 3, 3},
        {"5abc", 5, 10, 3, 4474077},
        {"", 5, 10, 3, 4474077},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const QByteArray n = c.Text;
        WriteStore("[settings]\nini=1\nhorzsize=" + n + "\n[3d]\nquality=" + n + "\n[players]\nplayer1type=comp\n" +
                   "player1gl=" + n + "\nplayer1color=" + n + "\n");
        TStoredSettings defaults;
        // Unlike any colour the number cases give, so the last two rows show that an unreadable
        // text keeps what the caller passed in.
        defaults.Players[1].Color = 4474077;
        const TStoredSettings s = TSettingsStore().Load(defaults);
        EXPECT_EQ(s.HorzSize, c.Width);
        EXPECT_EQ(s.Quality, c.Quality);
        EXPECT_EQ(s.Players[1].Level, c.Level);
        EXPECT_EQ(s.Players[1].Color, c.Colour);
    }
}

TEST_F(WindowTest, TheExpertIsTheSixthLevelAndIsStoredAsSix)
{
    {
        auto form = MakeForm();
        Apply(*form, {.Types = {-1, TypeComputer, TypeComputer, TypeNone, TypeNone}, .Level = 3});
        form->Pages()->setCurrentWidget(form->Page(2));
        QSpinBox* level = Child<QSpinBox>(*form, "SpinEdit6");
        EXPECT_EQ(level->maximum(), 6);
        level->setValue(6);
        // Looked up through the translator, so the check holds in whatever language the window
        // runs.
        EXPECT_EQ(level->text(), QCoreApplication::translate("TForm1", "Expert"));
        // Steps down to 5 and back to 6, so the word must give way to a number and return; the box
        // is at 6 again when the store button is clicked.
        level->stepBy(-1);
        EXPECT_EQ(level->text(), QStringLiteral("5"));
        level->stepBy(1);
        Child<QPushButton>(*form, "Button14")->click();
        EXPECT_EQ(form->Engine->Players[2].Level, 6);
    }
    const QSettings raw(StoreFile(), QSettings::IniFormat);
    // The file holds the number and not the word, so a store does not depend on the language it
    // was written in.
    EXPECT_EQ(raw.value("players/player2gl").toString(), QStringLiteral("6"));
    auto restarted = MakeForm();
    EXPECT_EQ(restarted->Engine->Players[2].Level, 6);
    restarted->Pages()->setCurrentWidget(restarted->Page(2));
    EXPECT_EQ(Child<QSpinBox>(*restarted, "SpinEdit6")->text(), QCoreApplication::translate("TForm1", "Expert"));
}

TEST_F(WindowTest, StoredLevelsOneToFiveAndOutOfRangeReadAsBeforeTheExpert)
{
    // Each text of its own length: the store is read again only when the file has changed in size or time.
    const std::pair<const char*, int> cases[] = {{"1", 1},      {" 5", 5},        {"  6", 6},
                                                 {"   7", 5},   {"    60", 5},    {"      0", 1}};
    // Exactly 6 is the expert, while 7 and 60 drop to 5 and 0 rises to 1. The blanks in front
    // alter the length of the file but not the number.
    for (const auto& [text, level] : cases) {
        SCOPED_TRACE(text);
        WriteStore(QByteArray("[settings]\nini=1\n[players]\nplayer1type=comp\nplayer1gl=") + text + "\n");
        EXPECT_EQ(TSettingsStore().Load(TStoredSettings{}).Players[1].Level, level);
    }
}

namespace {

// The pid of a process that has ended.
qint64 GonePid()
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    EXPECT_TRUE(gone.waitForFinished());
    // QProcess gives 0 as the id when no process is running; 999999 is returned then.
    return gone.processId() > 0 ? gone.processId() : 999999;
}

} // namespace

TEST_F(WindowTest, ALockThatCannotBeHadMeansNoStoreAndTheGameGoesOn)
{
    WriteStore("[settings]\nhorzsize=6\n[LinesHigh]\nnme1=Vera\nscr1=50\n");
    const QByteArray before = ReadStore();
    // A folder cannot be taken over as a stale lock: storing used to wait for it for ever.
    ASSERT_TRUE(QDir().mkpath(StoreFile() + QStringLiteral(".lock")));
    auto form = MakeForm();
    Apply(*form, {.Width = 9});
    StoreSettings(*form);
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("The settings could not be stored in %1.").arg(StoreFile())});
    EXPECT_EQ(ReadStore(), before);
    // The table is empty, so if this call wrote despite the lock, Vera's score would be lost; the
    // file is compared again for that reason.
    EXPECT_FALSE(TSettingsStore().StoreHighScores("LinesHigh", THighTable{}));
    EXPECT_EQ(ReadStore(), before);

    // Nothing is lost: once the lock can be had, the next store writes what the first could not.
    ASSERT_TRUE(QDir().rmdir(StoreFile() + QStringLiteral(".lock")));
    // The same form stores again: it still holds the width of 9 that could not be written, and
    // nothing has to be entered twice.
    StoreSettings(*form);
    EXPECT_TRUE(TakeBoxes().isEmpty());
    TSettingsStore store;
    EXPECT_EQ(store.ReadInteger("settings", "horzsize", 0), 9);
    EXPECT_EQ(store.LoadHighScores("LinesHigh").Names[1], std::string("Vera"));
}

TEST_F(WindowTest, ALockLeftByAGameThatWasKilledIsTakenOver)
{
    WriteStore("[settings]\nhorzsize=6\n");
    const QString lockName = StoreFile() + QStringLiteral(".lock");
    QByteArray left;
    {
        QLockFile lock(lockName);
        ASSERT_TRUE(lock.tryLock(0));
        // The file has to be read while the lock is held, because unlocking removes it.
        QFile file(lockName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        left = file.readAll();
        lock.unlock();
    }
    // The same lock as the game writes it, but of a process that is gone.
    left = QByteArray::number(GonePid()) + left.mid(left.indexOf('\n'));
    {
        QFile file(lockName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(left);
    }
    auto form = MakeForm();
    Apply(*form, {.Width = 8});
    StoreSettings(*form);
    EXPECT_EQ(TSettingsStore().ReadInteger("settings", "horzsize", 0), 8);
    EXPECT_FALSE(QFile::exists(lockName));
}

TEST_F(WindowTest, StoringNeverWritesAStoreOverTheLimitAndKeepsSettingsAndHighScores)
{
    // Just under the limit, with notes and keys the game does not know, and room for none of the keys
    // that storing adds.
    QByteArray text = "; the first note\n[settings]\nhorzsize=6\nmine=first\n[LinesHigh]\nnme1=Vera\nscr1=50\n[notes]\n";
    const QByteArray last = "; the last note\n";
    int n = 0;
    // A note line is 36 bytes and the loop keeps 40 free for it, so the finished text ends between
    // 5 and 40 bytes below the limit.
    while (text.size() + 40 + last.size() < static_cast<qsizetype>(StoreMaxFileBytes))
        text += "; note " + QByteArray::number(n++).rightJustified(8, '0') + " of the player's own\n";
    text += last;
    ASSERT_LE(text.size(), static_cast<qsizetype>(StoreMaxFileBytes));
    WriteStore(text);
    {
        auto form = MakeForm();
        EXPECT_EQ(form->Engine->FieldWidth, 6);
        Apply(*form, {.Width = 7});
        StoreSettings(*form);
        // Having to drop lines does not count as a failure, so no box may appear.
        EXPECT_TRUE(TakeBoxes().isEmpty());
    }
    const QByteArray written = ReadStore();
    EXPECT_LE(written.size(), static_cast<qsizetype>(StoreMaxFileBytes));
    EXPECT_FALSE(written.contains("; the first note\n")) << "the first lines the game does not know go first";
    EXPECT_FALSE(written.contains("mine=first\n"));
    EXPECT_TRUE(written.contains(last));
    // Note 500 must still be there: the trim drops lines from the front until the store fits, and
    // does not throw out the notes as a whole.
    EXPECT_TRUE(written.contains("; note 00000500"));

    auto restarted = MakeForm();
    EXPECT_EQ(restarted->Engine->FieldWidth, 7) << "the store written is one the game reads";
    EXPECT_EQ(TSettingsStore().LoadHighScores("LinesHigh").Names[1], std::string("Vera"));
    EXPECT_EQ(TSettingsStore().LoadHighScores("LinesHigh").Scores[1], 50);
}

TEST_F(WindowTest, StoreSettingsKeepsWhatAnotherWindowStoredMeanwhile)
{
    // The form comes first so that what it read is already out of date when the other store
    // writes.
    auto form = MakeForm();
    {
        // The other window, on the same store, enters a high score after this one has read the store.
        TSettingsStore other;
        THighTable table;
        ASSERT_TRUE(other.UpdateHighScores("LinesHigh", [](THighTable& t) {
            t.Names[1] = "Bo";
            t.Scores[1] = 70;
            return true;
        }, table));
        other.WriteInteger("settings", "vertsize", 8);
        // The file must hold the other window's values before this one stores, or there would be
        // nothing to merge.
        ASSERT_TRUE(other.Flush());
    }
    // Now vertsize is 8 in the file and 6 here, while the high score was changed in the file
    // alone. Storing must overwrite the first and leave the second.
    Apply(*form, {.Width = 9, .Height = 6});
    StoreSettings(*form);
    TSettingsStore store;
    EXPECT_EQ(store.ReadInteger("settings", "horzsize", 0), 9);
    EXPECT_EQ(store.ReadInteger("settings", "vertsize", 0), 6) << "this window's own settings win";
    EXPECT_EQ(store.LoadHighScores("LinesHigh").Names[1], std::string("Bo"));
    EXPECT_EQ(store.LoadHighScores("LinesHigh").Scores[1], 70);
}

namespace {

// Gives each player values of their own, all within range so that loading does not alter them:
// player 1 gets P1, 0x102030, level 3 and not lightened, player 4 gets P4, 0x4080C0, level 6 and
// lightened. A value read back under the wrong player therefore shows.
TStoredSettings EverySettingSet()
{
    TStoredSettings s;
    s.Ini = true;
    s.ShowLastMove = false;
    s.GridPointer = true;
    s.Symbols = true;
    s.Mipmap = true;
    for (int n = 1; n <= MaxPlayers; ++n)
        s.Players[n] = {QStringLiteral("P%1").arg(n), 0x102030u * static_cast<std::uint32_t>(n), KindComputer,
                        static_cast<std::uint8_t>(n + 2), n % 2 == 0};
    TBoard owners, exists;
    exists.Fill(1);
    owners(1, 1) = 1;
    s.StartOwners = owners;
    s.CellExists = exists;
    return s;
}

} // namespace

// The trim used to keep a list of keys of its own, which had lost "showlastmove", "gridpointer" and "symbols":
// a store near its limit lost them first. Every key the game stores survives a trim, with its value.
TEST(SettingsStoreKeys, EveryKeyTheGameStoresSurvivesTheTrim)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kuvek.ini"));
    TStoredSettings s = EverySettingSet();
    {
        TSettingsStore store(file);
        ASSERT_TRUE(store.Store(s));
        THighTable table;
        for (int k = 1; k <= HighScoreEntries; ++k) {
            table.Names[k] = "N" + std::to_string(k);
            // Each rank has its own score, 999 for the first and 998 for the second, so entries
            // that changed places are noticed.
            table.Scores[k] = 1000 - k;
        }
        ASSERT_TRUE(store.StoreHighScores(QStringLiteral("LinesHigh"), table));
        ASSERT_TRUE(store.StoreHighScores(QStringLiteral("BlocksHigh"), table));
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    in.close();
    // The list to check against comes from the file just written, so a key added to the store
    // later is covered without a change here.
    const std::vector<TStoreEntry> stored = *ParseStore(std::string_view(text.constData(), text.size()));
    // Guards the loop at the end, which would pass without checking anything if the list were
    // empty.
    ASSERT_GT(stored.size(), 60u);
    // The player's notes after the game's keys, up to just under the limit: storing a longer name must drop lines.
    text += "[notes]\n";
    for (int n = 0; text.size() + 40 < static_cast<qsizetype>(StoreMaxFileBytes); ++n)
        text += "; note " + QByteArray::number(n).rightJustified(8, '0') + " of the player's own\n";
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    }
    // At most 40 bytes are free, and the name grows from 2 characters to 200, so the new store
    // cannot fit unless lines are dropped.
    s.Players[1].Name = QString(200, u'x');
    TSettingsStore store(file);
    ASSERT_TRUE(store.Store(s));
    const TSettingsStore back(file);
    EXPECT_EQ(back.Load({}).Players[1].Name, s.Players[1].Name);
    for (const TStoreEntry& e : stored) {
        // Entries without a key have no value to look up, and this name was changed on purpose and
        // is checked above.
        if (e.Key.empty() || e.Key == "player1name")
            continue;
        // The default is a text that the game does not store, so a lost key cannot pass for one
        // with an empty value.
        EXPECT_EQ(back.ReadString(QString::fromStdString(e.Section), QString::fromStdString(e.Key), "<gone>"),
                  QString::fromStdString(e.Value))
            << e.Section << "/" << e.Key;
    }
}

// A link in the store's place could point at any file of the user's: it is neither read nor replaced.
TEST(SettingsStoreKeys, ALinkInTheStoresPlaceIsNeitherReadNorReplaced)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kuvek.ini")), target = dir.filePath(QStringLiteral("dotfile"));
    {
        QFile out(target);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[settings]\nini=1\nhorzsize=7\n");
    }
    ASSERT_TRUE(QFile::link(target, file));
    TSettingsStore store(file);
    EXPECT_FALSE(store.Writable());
    // The linked file says 7, so getting the default width shows that the link was not followed.
    EXPECT_EQ(store.Load({}).HorzSize, TStoredSettings{}.HorzSize);
    EXPECT_FALSE(store.Store(EverySettingSet()));
    QFile in(target);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), "[settings]\nini=1\nhorzsize=7\n");
    // Moving a new file into place would leave the target as it was but put a plain file where the
    // link stood, so the target's bytes alone would not be enough to check.
    EXPECT_TRUE(QFileInfo(file).isSymLink());
}
