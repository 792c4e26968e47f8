#include <window_fixture.h>

#include <QTest>

namespace {

constexpr std::uint8_t Hole = 100;

std::array<bool, 5> LoweredFrames(const TForm1& f)
{
    return {f.Panel2->Lowered(), f.Panel3->Lowered(), f.Bevel3->Lowered(), f.Bevel5->Lowered(), f.Bevel6->Lowered()};
}

} // namespace

TEST_F(WindowTest, TheFirstVisitShowsTheWholeFieldWithTheHoleTool)
{
    auto form = MakeForm();
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    EXPECT_EQ(form->EditorPen, Hole);
    EXPECT_EQ(LoweredFrames(*form), (std::array<bool, 5>{false, false, false, false, true}));
    const QImage& field = form->Image2->Canvas();
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r) {
            EXPECT_EQ(form->EditorCells(c, r), 0);
            EXPECT_EQ(Pixel(field, (c - 1) * form->CellSize, (r - 1) * form->CellSize), Rgb(White));
            EXPECT_EQ(Pixel(field, (c - 1) * form->CellSize + form->CellSize / 2, (r - 1) * form->CellSize + form->CellSize / 2), Rgb(Silver));
        }
    EXPECT_EQ(field.width(), 5 * form->CellSize);
    EXPECT_EQ(field.height(), 5 * form->CellSize);
}

TEST_F(WindowTest, ToolsAndClicksEditTheField)
{
    auto form = MakeForm();
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    TShape* tools[] = {form->Shape2, form->Shape3, form->Shape4, form->Shape5, form->Shape6};
    const std::uint8_t pens[] = {1, 2, 3, 4, Hole};
    for (int t = 0; t < 5; ++t) {
        QTest::mouseClick(tools[t], Qt::LeftButton);
        EXPECT_EQ(form->EditorPen, pens[t]);
        std::array<bool, 5> lowered{};
        lowered[t] = true;
        EXPECT_EQ(LoweredFrames(*form), lowered);
    }
    QTest::mouseClick(form->Panel3, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(form->EditorPen, 2);

    // Tool, cell, what the cell holds afterwards.
    struct Step {
        TShape* Tool;
        int Col, Row;
        std::uint8_t Value;
    };
    const Step steps[] = {
        {form->Shape2, 2, 2, 1},    {form->Shape5, 3, 2, 4},    {form->Shape6, 4, 4, Hole},
        {form->Shape2, 4, 4, 0},    {form->Shape6, 2, 2, 0},    {form->Shape3, 2, 2, 2},
    };
    for (const Step& s : steps) {
        QTest::mouseClick(s.Tool, Qt::LeftButton);
        ClickEditor(*form, s.Col, s.Row);
        EXPECT_EQ(form->EditorCells(s.Col, s.Row), s.Value) << s.Col << "," << s.Row;
    }
    const QImage& field = form->Image2->Canvas();
    EXPECT_EQ(Pixel(field, form->CellSize * 3 / 2, form->CellSize * 3 / 2), Rgb(form->Look.Colors[2]));
    EXPECT_EQ(Pixel(field, form->CellSize * 5 / 2, form->CellSize * 3 / 2), Rgb(form->Look.Colors[4]));
    // Outside the field size a click changes nothing.
    const TBoard before = form->EditorCells;
    ClickEditor(*form, 7, 2);
    EXPECT_EQ(form->EditorCells, before);
    // "Back" throws the edits away, "Reset" empties every cell.
    form->Button5->click();
    EXPECT_EQ(form->EditorCells(2, 2), 0);
    ClickEditor(*form, 1, 1);
    EXPECT_EQ(form->EditorCells(1, 1), Hole);
    // "Back" selected the hole tool; "Reset" keeps whichever tool is chosen.
    QTest::mouseClick(form->Shape4, Qt::LeftButton);
    form->Button8->click();
    EXPECT_EQ(form->EditorCells, TBoard{});
    EXPECT_EQ(form->EditorPen, 3);
    EXPECT_EQ(LoweredFrames(*form), (std::array<bool, 5>{false, false, true, false, false}));
}

TEST_F(WindowTest, ApplyHandsTheFieldToTheNextGame)
{
    auto form = MakeForm();
    Apply(*form, {.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    ClickEditor(*form, 3, 3);
    QTest::mouseClick(form->Shape2, Qt::LeftButton);
    ClickEditor(*form, 1, 1);
    QTest::mouseClick(form->Shape3, Qt::LeftButton);
    ClickEditor(*form, 5, 5);
    form->Button6->click();

    const TGkuvek& e = *form->Engine;
    EXPECT_FALSE(e.DefaultField);
    EXPECT_EQ(e.CellExists(3, 3), 0);
    EXPECT_EQ(e.StartOwners(3, 3), 0);
    EXPECT_EQ(e.StartOwners(1, 1), 1);
    EXPECT_EQ(e.StartOwners(5, 5), 2);
    EXPECT_EQ(e.CellExists(11, 9), 1);

    form->PageControl1->setCurrentWidget(form->TabSheet2);
    EXPECT_FALSE(form->CheckBox7->isChecked());
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    NewGame(*form);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(e.Owner(1, 1), 1);
    EXPECT_EQ(e.Owner(5, 5), 2);
    EXPECT_EQ(e.Owner(5, 1), 0);
    EXPECT_EQ(e.CellCount, 24);
    // The hole stays background on the board.
    EXPECT_EQ(Pixel(form->Image1->Canvas(), 2 * form->CellSize, 2 * form->CellSize), Rgb(ButtonFace));
}

TEST_F(WindowTest, AFieldWithoutChipsIsRefused)
{
    auto form = MakeForm();
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    form->Button8->click();
    form->Button6->click();
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    NewGame(*form);
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Кто-нибудь должен иметь фишки")});
    EXPECT_EQ(form->Engine->State, StateIdle);
    EXPECT_TRUE(form->Engine->Stopped);
}

TEST_F(WindowTest, TheStoredCustomFieldSurvivesARestart)
{
    TBoard owners, exists;
    {
        auto form = MakeForm();
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        ClickEditor(*form, 2, 3);
        ClickEditor(*form, 4, 1);
        QTest::mouseClick(form->Shape4, Qt::LeftButton);
        ClickEditor(*form, 1, 5);
        QTest::mouseClick(form->Shape5, Qt::LeftButton);
        ClickEditor(*form, 5, 2);
        form->Button6->click();
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        form->Button14->click();
        owners = form->Engine->StartOwners;
        exists = form->Engine->CellExists;
    }
    auto form = MakeForm();
    EXPECT_FALSE(form->Engine->DefaultField);
    EXPECT_EQ(form->Engine->StartOwners, owners);
    EXPECT_EQ(form->Engine->CellExists, exists);
    EXPECT_EQ(form->Engine->StartOwners(1, 5), 3);
    EXPECT_EQ(form->Engine->CellExists(2, 3), 0);

    // The editor shows it again and a game starts from it without a refusal.
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    EXPECT_EQ(form->EditorCells(4, 1), Hole);
    EXPECT_EQ(form->EditorCells(5, 2), 4);
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    Apply(*form, {.Types = {-1, TypeNone, TypeNone, TypeHuman, TypeHuman}, .DefaultField = false});
    NewGame(*form);
    EXPECT_EQ(form->Engine->State, StateAwaitFrom);
    EXPECT_EQ(form->Engine->Current, 3);
}
