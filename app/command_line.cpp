/*
 * Reads the game's arguments through Qt's parser and sets up the names and icon the desktop shows.
 * NeedsGuiApplication looks at the raw arguments before an application object exists;
 * ReadGameCommandLine needs one, declares each table entry to the parser, and hands the values
 * found to the entries' Set. Its result is an exit status, or nothing when the game should start.
 */
#include "command_line.h"

#include <data_files.h>
#include <kuvek_version.h>
#include <number_option.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>

#include <array>
#include <cstdio>
#include <string_view>

namespace {

// The length is passed along because a string_view need not end in a null character.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

int Refuse(const QString& what)
{
    std::fprintf(stderr, "kuvek: %s (see --help)\n", qPrintable(what));
    return 2;
}

// QGuiApplication's and QApplication's options, and those of the X11 platform.
constexpr std::array<std::string_view, 24> QtGuiOptions{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "reverse", "session", "display", "geometry", "name", "title", "icon",
    "visual", "ncols", "cmap", "nograb", "dograb", "sync", "style", "stylesheet", "widgetcount"};

} // namespace

bool NeedsGuiApplication(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!arg.starts_with('-'))
            continue;
        // One dash or two are taken alike and a value is cut off, so --style=fusion and -style
        // both become "style".
        arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
        arg = arg.substr(0, arg.find('='));
        if (arg == "help-all")
            return true;
        for (std::string_view option : QtGuiOptions)
            if (arg == option)
                return true;
    }
    return false;
}

void SetApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("kuvek"));
    QCoreApplication::setApplicationVersion(FromView(KuvekVersion));
    QCoreApplication::setOrganizationDomain(FromView(KuvekOrganizationDomain));
    QGuiApplication::setDesktopFileName(FromView(KuvekAppId));
}

void SetApplicationIcon()
{
    QIcon icon = QIcon::fromTheme(FromView(KuvekAppId));
    if (icon.isNull())
        icon = QIcon(FindDataFile(QStringLiteral("kuvek.png")));
    QGuiApplication::setWindowIcon(icon);
}

std::optional<int> ReadGameCommandLine(const QCoreApplication& app, GameOptions& options)
{
    const std::vector<CommandOption> table = GameOptionTable(options);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kuvek: a board game for up to four players, and Lines and Blocks."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const CommandOption& o : table) {
        QCommandLineOption option(FromView(o.Name), FromView(o.Help));
        // In Qt's parser an option with a value name expects a value; one without is a plain flag.
        if (!o.Value.empty())
            option.setValueName(FromView(o.Value));
        parser.addOption(option);
    }
    // parse only reports an error, whereas process would print it and end the program, and the
    // caller could not get the status.
    if (!parser.parse(app.arguments()))
        return Refuse(parser.errorText());
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(app); // prints the help with Qt's own options and exits
    // Answered before any Set runs, so --help works beside a bad option value or a stray argument,
    // but not beside an unknown option, which parse has already refused.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("kuvek %s\n", qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return Refuse(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    try {
        // Values are set in table order, not in the order typed. For an option given twice, value
        // returns the last one.
        for (const CommandOption& o : table) {
            const QString name = FromView(o.Name);
            if (parser.isSet(name))
                o.Set(o.Value.empty() ? std::string() : parser.value(name).toLocal8Bit().toStdString());
        }
    } catch (const OptionError& error) {
        // Entries set before the faulty one keep their new values in options.
        return Refuse(QString::fromLocal8Bit(error.what()));
    }
    return std::nullopt;
}
