/*
 * Drives the field editor on page 3 with mouse clicks and follows its cells into the engine, the
 * store and a new game. A tool shape sets the pen, and a click on Image2 applies the pen to a cell
 * of the editor's own board. Those edits stay in the editor until Button6 hands them to the engine
 * as StartOwners and CellExists. Button14 on page 2 then writes them to the store, from which the
 * next form reads them.
 */
#include <window_fixture.h>

#include <QTest>

namespace {

// Serves both as a pen and as a cell value, apart from 0 for an empty cell and 1 to 4 for a
// player's chip.
constexpr std::uint8_t Hole = 100;

// The order follows the pens 1, 2, 3, 4 and Hole, so an index here is also an index into the tools
// and pens of the next test.
std::array<bool, 5> LoweredFrames(const TForm1& f)
{
    return {Child<TPanel>(f, "Panel2")->Lowered(), Child<TPanel>(f, "Panel3")->Lowered(), Child<TBevel>(f, "Bevel3")->Lowered(), Child<TBevel>(f, "Bevel5")->Lowered(), Child<TBevel>(f, "Bevel6")->Lowered()};
}

} // namespace

TEST_F(WindowTest, TheFirstVisitShowsTheWholeFieldWithTheHoleTool)
{
    auto form = MakeForm();
    form->Pages()->setCurrentWidget(form->Page(3));
    EXPECT_EQ(form->FieldEditor().Pen(), Hole);
    // Only the last frame, that of the hole tool, is lowered.
    EXPECT_EQ(LoweredFrames(*form), (std::array<bool, 5>{false, false, false, false, true}));
    const QImage& field = Child<TImage>(*form, "Image2")->Canvas();
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r) {
            EXPECT_EQ(form->FieldEditor().Cells()(c, r), 0);
            EXPECT_EQ(Pixel(field, (c - 1) * form->CellSize, (r - 1) * form->CellSize), Rgb(White));
            EXPECT_EQ(Pixel(field, (c - 1) * form->CellSize + form->CellSize / 2, (r - 1) * form->CellSize + form->CellSize / 2), Rgb(Silver));
        }
    EXPECT_EQ(field.width(), 5 * form->CellSize);
    EXPECT_EQ(field.height(), 5 * form->CellSize);
}

TEST_F(WindowTest, ToolsAndClicksEditTheField)
{
    auto form = MakeForm();
    form->Pages()->setCurrentWidget(form->Page(3));
    TShape* tools[] = {Child<TShape>(*form, "Shape2"), Child<TShape>(*form, "Shape3"), Child<TShape>(*form, "Shape4"), Child<TShape>(*form, "Shape5"), Child<TShape>(*form, "Shape6")};
    const std::uint8_t pens[] = {1, 2, 3, 4, Hole};
    for (int t = 0; t < 5; ++t) {
        QTest::mouseClick(tools[t], Qt::LeftButton);
        EXPECT_EQ(form->FieldEditor().Pen(), pens[t]);
        // Starts all false and sets one entry, so the comparison also proves that the previous
        // tool's frame was raised again.
        std::array<bool, 5> lowered{};
        lowered[t] = true;
        EXPECT_EQ(LoweredFrames(*form), lowered);
    }
    // Clicks the panel near its corner instead of the shape: the frame selects its tool as well.
    // The loop left the hole pen chosen, so getting 2 is a real change.
    QTest::mouseClick(Child<TPanel>(*form, "Panel3"), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(form->FieldEditor().Pen(), 2);

    // Tool, cell, what the cell holds afterwards.
    struct Step {
        TShape* Tool;
        int Col, Row;
        std::uint8_t Value;
    };
    // The order matters, since later steps meet what earlier ones left. A chip tool on a hole only
    // empties the cell (4,4 goes from 100 to 0), and the hole tool on a chip does the same (2,2
    // goes from 1 to 0). The last step then finds 2,2 empty and puts chip 2 there.
    const Step steps[] = {
        {Child<TShape>(*form, "Shape2"), 2, 2, 1},    {Child<TShape>(*form, "Shape5"), 3, 2, 4},    {Child<TShape>(*form, "Shape6"), 4, 4, Hole},
        {Child<TShape>(*form, "Shape2"), 4, 4, 0},    {Child<TShape>(*form, "Shape6"), 2, 2, 0},    {Child<TShape>(*form, "Shape3"), 2, 2, 2},
    };
    for (const Step& s : steps) {
        QTest::mouseClick(s.Tool, Qt::LeftButton);
        ClickEditor(*form, s.Col, s.Row);
        EXPECT_EQ(form->FieldEditor().Cells()(s.Col, s.Row), s.Value) << s.Col << "," << s.Row;
    }
    const QImage& field = Child<TImage>(*form, "Image2")->Canvas();
    // One and a half cells in is the centre of the second column and row: with cells of 59 that is
    // pixel 88. The next check looks two and a half cells across, at the third column.
    EXPECT_EQ(Pixel(field, form->CellSize * 3 / 2, form->CellSize * 3 / 2), Rgb(form->Look.Colors[2]));
    EXPECT_EQ(Pixel(field, form->CellSize * 5 / 2, form->CellSize * 3 / 2), Rgb(form->Look.Colors[4]));
    // Outside the field size a click changes nothing.
    const TBoard before = form->FieldEditor().Cells();
    // Column 7 is outside the 5 x 5 field, though the board type has room for larger fields, so
    // the whole board is compared.
    ClickEditor(*form, 7, 2);
    EXPECT_EQ(form->FieldEditor().Cells(), before);
    // "Back" throws the edits away, "Reset" empties every cell.
    Child<QPushButton>(*form, "Button5")->click();
    // These edits were never applied, so 2,2 falls back from chip 2 to empty.
    EXPECT_EQ(form->FieldEditor().Cells()(2, 2), 0);
    ClickEditor(*form, 1, 1);
    EXPECT_EQ(form->FieldEditor().Cells()(1, 1), Hole);
    // "Back" selected the hole tool; "Reset" keeps whichever tool is chosen.
    QTest::mouseClick(Child<TShape>(*form, "Shape4"), Qt::LeftButton);
    Child<QPushButton>(*form, "Button8")->click();
    EXPECT_EQ(form->FieldEditor().Cells(), TBoard{});
    EXPECT_EQ(form->FieldEditor().Pen(), 3);
    EXPECT_EQ(LoweredFrames(*form), (std::array<bool, 5>{false, false, true, false, false}));
}

TEST_F(WindowTest, ApplyHandsTheFieldToTheNextGame)
{
    auto form = MakeForm();
    Apply(*form, {.Types = {-1, TypeHuman, TypeHuman, TypeNone, TypeNone}});
    form->Pages()->setCurrentWidget(form->Page(3));
    // No tool has been chosen yet, so this click uses the hole pen of the first visit.
    ClickEditor(*form, 3, 3);
    QTest::mouseClick(Child<TShape>(*form, "Shape2"), Qt::LeftButton);
    ClickEditor(*form, 1, 1);
    QTest::mouseClick(Child<TShape>(*form, "Shape3"), Qt::LeftButton);
    ClickEditor(*form, 5, 5);
    Child<QPushButton>(*form, "Button6")->click();

    const TGkuvek& e = *form->Engine;
    EXPECT_FALSE(e.DefaultField);
    EXPECT_EQ(e.CellExists(3, 3), 0);
    // In the engine a hole is a cell that does not exist and has no owner; the editor's 100 must
    // not turn up as an owner.
    EXPECT_EQ(e.StartOwners(3, 3), 0);
    EXPECT_EQ(e.StartOwners(1, 1), 1);
    EXPECT_EQ(e.StartOwners(5, 5), 2);
    // Cells beyond the 5 x 5 field still count as existing after the field is applied.
    EXPECT_EQ(e.CellExists(11, 9), 1);

    form->Pages()->setCurrentWidget(form->Page(2));
    EXPECT_FALSE(Child<QCheckBox>(*form, "CheckBox7")->isChecked());
    form->Pages()->setCurrentWidget(form->Page(1));
    NewGame(*form);
    EXPECT_EQ(e.State, StateAwaitFrom);
    EXPECT_EQ(e.Owner(1, 1), 1);
    EXPECT_EQ(e.Owner(5, 5), 2);
    // In the default start this corner holds a chip of player 2, so finding it empty shows that
    // the custom field was used.
    EXPECT_EQ(e.Owner(5, 1), 0);
    // The 25 cells of the field less the one hole.
    EXPECT_EQ(e.CellCount, 24);
    // The hole stays background on the board.
    EXPECT_EQ(Pixel(Child<TImage>(*form, "Image1")->Canvas(), 2 * form->CellSize, 2 * form->CellSize), Rgb(ButtonFace));
}

TEST_F(WindowTest, AFieldWithoutChipsIsRefused)
{
    auto form = MakeForm();
    form->Pages()->setCurrentWidget(form->Page(3));
    // Reset empties the field and Button6 applies it, so the engine gets a start position in which
    // nobody owns a chip.
    Child<QPushButton>(*form, "Button8")->click();
    Child<QPushButton>(*form, "Button6")->click();
    form->Pages()->setCurrentWidget(form->Page(1));
    NewGame(*form);
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Кто-нибудь должен иметь фишки")});
    EXPECT_EQ(form->Engine->State, StateIdle);
    EXPECT_TRUE(form->Engine->Stopped);
}

TEST_F(WindowTest, TheStoredCustomFieldSurvivesARestart)
{
    // Declared outside the block to outlive the first form, whose engine they are copied from.
    TBoard owners, exists;
    {
        // The inner block destroys this form before the second one is made, so the field can pass
        // between them only through the store.
        auto form = MakeForm();
        form->Pages()->setCurrentWidget(form->Page(3));
        ClickEditor(*form, 2, 3);
        ClickEditor(*form, 4, 1);
        QTest::mouseClick(Child<TShape>(*form, "Shape4"), Qt::LeftButton);
        ClickEditor(*form, 1, 5);
        QTest::mouseClick(Child<TShape>(*form, "Shape5"), Qt::LeftButton);
        ClickEditor(*form, 5, 2);
        // The edits must reach the engine before Button14 stores the settings, and the copies
        // taken below come from the engine.
        Child<QPushButton>(*form, "Button6")->click();
        form->Pages()->setCurrentWidget(form->Page(2));
        Child<QPushButton>(*form, "Button14")->click();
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
    form->Pages()->setCurrentWidget(form->Page(3));
    EXPECT_EQ(form->FieldEditor().Cells()(4, 1), Hole);
    EXPECT_EQ(form->FieldEditor().Cells()(5, 2), 4);
    form->Pages()->setCurrentWidget(form->Page(1));
    // The stored chips belong to players 3 and 4, so these two get a type and the others none.
    // Player 3 is then the first to move.
    Apply(*form, {.Types = {-1, TypeNone, TypeNone, TypeHuman, TypeHuman}, .DefaultField = false});
    NewGame(*form);
    EXPECT_EQ(form->Engine->State, StateAwaitFrom);
    EXPECT_EQ(form->Engine->Current, 3);
}
