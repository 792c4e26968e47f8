/*
 * Sets the application's names and icon, then opens real windows and reads both back from the
 * window system, since that is where the desktop looks for them.
 */
#include "window_class.h"

#include <command_line.h>
#include <kuvek_version.h>
#include <settings_store.h>
#include <tform1.h>

#include <QGuiApplication>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

// The names the desktop matches the window with: the menu entry's StartupWMClass and desktop id.
TEST(ApplicationIdentity, TheWindowCarriesTheMenuEntrysClassAndTheStoreStaysInPlace)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // Read before the names are set, because Qt builds its default configuration paths from them.
    // The settings file must not move when they change.
    const QString storeBefore = TSettingsStore::DefaultFileName();
    SetApplicationIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("kuvek"));
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), std::string(KuvekAppId));
    EXPECT_EQ(QCoreApplication::organizationDomain().toStdString(), std::string(KuvekOrganizationDomain));
    EXPECT_EQ(QCoreApplication::applicationVersion().toStdString(), std::string(KuvekVersion));
    EXPECT_EQ(TSettingsStore::DefaultFileName(), storeBefore);
    EXPECT_EQ(TSettingsStore::DefaultFileName(), config.filePath(QStringLiteral("kuvek.ini")));

    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(WindowClass(form.winId()), "kuvek");
}

TEST(ApplicationIdentity, TheWindowShowsTheMenuEntrysIcon)
{
    // A window without an icon comes first; otherwise the later check could pass without
    // SetApplicationIcon having done anything.
    TForm1 bare;
    bare.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bare));
    ASSERT_FALSE(HasWindowIcon(bare.winId())) << "no icon before it is set";

    // No icon theme knows the game here: the copy among the data files beside the tests is taken.
    QIcon::setThemeSearchPaths({});
    SetApplicationIcon();
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // QIcon may return a smaller pixmap than asked for, so equality shows that the full size is
    // there.
    EXPECT_EQ(icon.pixmap(256).size(), QSize(256, 256));
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The icon may reach the window after it is exposed, hence the wait of up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return HasWindowIcon(form.winId()); }, 2000));
}
