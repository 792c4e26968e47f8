#include <window_fixture.h>

#include <tform1.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

// "Grid pointer" and "Symbols": off in a store written before they existed, kept by "Store settings".
TEST_F(WindowTest, GridPointerAndSymbolsAreOffInAnOlderStoreAndSurviveARestart)
{
    WriteStore("[settings]\nini=1\n[3d]\nblending=1\nscroll=0\n");
    {
        auto form = MakeForm();
        EXPECT_FALSE(form->GridPointerCheck->isChecked());
        EXPECT_FALSE(form->SymbolsCheck->isChecked());
        form->GridPointerCheck->setChecked(true);
        form->SymbolsCheck->setChecked(true);
        form->Button14->click();
    }
    {
        const QSettings raw(StoreFile(), QSettings::IniFormat);
        EXPECT_EQ(raw.value("3d/gridpointer").toString(), QStringLiteral("1"));
        EXPECT_EQ(raw.value("3d/symbols").toString(), QStringLiteral("1"));
    }
    {
        auto form = MakeForm();
        EXPECT_TRUE(form->GridPointerCheck->isChecked());
        EXPECT_TRUE(form->SymbolsCheck->isChecked());
        // Each box is stored on its own.
        form->GridPointerCheck->setChecked(false);
        form->Button14->click();
    }
    auto form = MakeForm();
    EXPECT_FALSE(form->GridPointerCheck->isChecked());
    EXPECT_TRUE(form->SymbolsCheck->isChecked());
}
