/*
 * Drives the settings page of a real window through its child widgets and compares what they show
 * with form->Engine. Edits stay in the widgets until Button4 stores them in the engine; Button2
 * drops them and shows the earlier values again. Each test builds its own form, but the steps
 * inside one test build on each other. Player colours and names are checked too, and a checkbox
 * that follows its slot's level.
 */
#include <window_fixture.h>

TEST_F(WindowTest, EnteringSettingsShowsTheEngineAndBackUndoesUnappliedChanges)
{
    auto form = MakeForm();
    form->Pages()->setCurrentWidget(form->Page(2));
    EXPECT_EQ(Child<QSpinBox>(*form, "SpinEdit1")->value(), 5);
    EXPECT_TRUE(Child<QCheckBox>(*form, "CheckBox7")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBox2")->isChecked());
    // Players are numbered from 1, so index 0 is only a filler.
    const int shown[] = {-1, TypeHuman, TypeComputer, TypeNone, TypeNone};
    for (int n = 1; n <= MaxPlayers; ++n) {
        EXPECT_EQ(form->SettingsTab().Player(n).Type->ItemIndex(), shown[n]) << n;
        // isHidden() reads the widget's own hide flag, so the result does not depend on the form
        // being on screen, as isVisible() would.
        EXPECT_EQ(form->SettingsTab().Player(n).Computer->isHidden(), shown[n] != TypeComputer) << n;
    }

    Child<QSpinBox>(*form, "SpinEdit1")->setValue(9);
    Child<QCheckBox>(*form, "CheckBox2")->setChecked(true);
    // Choosing a human hides slot 2's computer box, so going back has to restore the box as well
    // as the radio choice.
    Child<TRadioGroup>(*form, "RadioGroup4")->Item(TypeHuman)->click();
    Child<QPushButton>(*form, "Button2")->click();
    EXPECT_EQ(Child<QSpinBox>(*form, "SpinEdit1")->value(), 5);
    EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBox2")->isChecked());
    EXPECT_EQ(Child<TRadioGroup>(*form, "RadioGroup4")->ItemIndex(), TypeComputer);
    EXPECT_FALSE(Child<QGroupBox>(*form, "GroupBox9")->isHidden());
    EXPECT_EQ(form->Engine->Players[2].Kind, KindComputer);
}

TEST_F(WindowTest, TypeGroupsShowComputerSettingsOnlyForComputers)
{
    auto form = MakeForm();
    form->Pages()->setCurrentWidget(form->Page(2));
    // Player N's type group, its computer box and the kind APPLY gives the slot.
    struct Case {
        int Player;
        int Item;
        bool BoxShown;
        std::uint8_t Kind;
    };
    // One form runs through all cases, so the slots add up: at the end 1 and 3 are computers, 2 is
    // empty and 4 is human.
    for (const Case& c : {Case{2, TypeNone, false, KindNone}, Case{3, TypeComputer, true, KindComputer},
                          Case{4, TypeHuman, false, KindHuman}, Case{1, TypeComputer, true, KindComputer}}) {
        form->SettingsTab().Player(c.Player).Type->Item(c.Item)->click();
        EXPECT_EQ(!form->SettingsTab().Player(c.Player).Computer->isHidden(), c.BoxShown) << c.Player;
        Child<QPushButton>(*form, "Button4")->click();
        EXPECT_EQ(form->Engine->Players[c.Player].Kind, c.Kind) << c.Player;
    }
    EXPECT_EQ(Child<QGroupBox>(*form, "GroupBox9")->isHidden(), true);
    EXPECT_EQ(Child<QGroupBox>(*form, "GroupBox5")->isHidden(), false);

    // Apply&Run: the "Kuvek" tab and a game in which slot 2 shows "no".
    Child<QPushButton>(*form, "Button12")->click();
    EXPECT_EQ(form->Pages()->currentWidget(), form->Page(1));
    // Events are pumped until the engine is both settled and no longer stopped; the edit texts
    // below are worth reading only then.
    ASSERT_TRUE(PumpUntil([&] { return Settled(*form->Engine) && !form->Engine->Stopped; }));
    EXPECT_EQ(Child<QLineEdit>(*form, "edit2")->text(), QStringLiteral("no"));
    EXPECT_NE(Child<QLineEdit>(*form, "edit1")->text(), QStringLiteral("no"));
}

TEST_F(WindowTest, PlayerBoxesCarryThePlayersColours)
{
    auto form = MakeForm();
    const QRgb expected[] = {0, 0x9D7777, 0x77779D, 0x6E9D77, 0x999977};
    for (int n = 1; n <= MaxPlayers; ++n) {
        // rgb() carries alpha in its top byte, which the mask drops: 0xFF9D7777 becomes 0x9D7777.
        EXPECT_EQ(form->SettingsTab().Player(n).Box->palette().color(QPalette::Window).rgb() & 0xFFFFFF, expected[n]) << n;
        EXPECT_EQ(form->SettingsTab().Player(n).Box->title(), QString::fromUtf8(form->Engine->PlayerNames[n]));
    }
    const QRgb labels[] = {0, 0x932D2D, 0x2D2D93, 0x17932D, 0x88882D};
    const QLabel* scoreLabels[] = {nullptr, Child<QLabel>(*form, "Label1"), Child<QLabel>(*form, "Label2"), Child<QLabel>(*form, "Label3"), Child<QLabel>(*form, "Label4")};
    const QLabel* wonLabels[] = {nullptr, Child<QLabel>(*form, "Label12"), Child<QLabel>(*form, "Label13"), Child<QLabel>(*form, "Label14"), Child<QLabel>(*form, "Label15")};
    for (int n = 1; n <= MaxPlayers; ++n)
        for (const QLabel* label : {scoreLabels[n], wonLabels[n]}) {
            // The active group is named because a window that is not active would otherwise give
            // its inactive colours.
            EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText).rgb() & 0xFFFFFF, labels[n]);
            EXPECT_EQ(label->text(), QString::fromUtf8(form->Engine->PlayerNames[n]));
        }
}

TEST_F(WindowTest, LightenedIsGreyedOutForLevelOneOnlyAndSaysWhy)
{
    auto form = MakeForm();
    form->Pages()->setCurrentWidget(form->Page(2));
    QSpinBox* level = form->SettingsTab().Player(2).Level;
    QCheckBox* lightened = form->SettingsTab().Player(2).Lightened;
    QCheckBox* other = form->SettingsTab().Player(3).Lightened;
    // Level 1 comes twice, so the box must go grey again after being enabled.
    for (const int l : {1, 2, 1, 6, 5}) {
        level->setValue(l);
        EXPECT_EQ(lightened->isEnabled(), l != 1) << l;
        EXPECT_EQ(lightened->toolTip().isEmpty(), l != 1) << l;
        EXPECT_TRUE(other->isEnabled()) << "another slot's box stays as it was";
    }
    level->setValue(1);
    EXPECT_EQ(lightened->toolTip(), QStringLiteral("Level 1 looks at its own moves only: lightening leaves nothing out"));
    // The box keeps its tick: applied, the slot is stored as it was set.
    level->setValue(3);
    // Ticked while level 3 has the box enabled, as a user could do it; level 1 then greys it with
    // the tick still set.
    lightened->setChecked(true);
    level->setValue(1);
    Child<QPushButton>(*form, "Button4")->click();
    EXPECT_TRUE(form->Engine->Players[2].Lightened);
    EXPECT_EQ(form->Engine->Players[2].Level, 1);
}
