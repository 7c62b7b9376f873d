// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Brellin developers
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace app {

namespace {

// The options that QGuiApplication and QApplication take for themselves, with and without a
// value; they are left in place for them and not listed in the help.
constexpr const char* QtValueOptions[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "qwindowicon",
                                          "qwindowtitle",
                                          "session",
                                          "display",
                                          "geometry",
                                          "title",
                                          "icon",
                                          "name",
                                          "style",
                                          "stylesheet",
                                          "qmljsdebugger",
                                          "visual",
                                          "ncols",
                                          "cmap",
                                          "dialogs",
                                          "fontengine"};
constexpr const char* QtFlagOptions[] = {"reverse", "widgetcount", "nograb",
                                         "dograb",  "sync",        "testability"};

void Print(std::FILE* Stream, const QString& Text) {
    std::fputs(Text.toLocal8Bit().constData(), Stream);
    std::fflush(Stream);
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[], bool& Reset) {
    // A core application reads the arguments as Qt does, and needs no display.
    int Count = argc;
    const QCoreApplication Probe(Count, argv);
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Molar mass, mole and reaction calculator for chemists.\n"
                       "Type a formula such as CuSO4(H2O)5 in the window; see brellin(1)."));
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption Help = Parser.addHelpOption();
    const QCommandLineOption Version = Parser.addVersionOption();
    const QCommandLineOption Fresh(
        QStringLiteral("reset"),
        QStringLiteral("Start with an empty window instead of the one left at the last exit."));
    Parser.addOption(Fresh);
    for (const char* Name : QtValueOptions) {
        QCommandLineOption Option(QString::fromLatin1(Name), QString(), QStringLiteral("value"));
        Option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(Option);
    }
    for (const char* Name : QtFlagOptions) {
        QCommandLineOption Option(QString::fromLatin1(Name));
        Option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(Option);
    }

    const QString Try = QStringLiteral("Try 'brellin --help' for the options.\n");
    if (!Parser.parse(QCoreApplication::arguments())) {
        Print(stderr, QStringLiteral("brellin: %1\n").arg(Parser.errorText()) + Try);
        return 1;
    }
    if (Parser.isSet(Help) || Parser.isSet(QStringLiteral("help-all"))) {
        Print(stdout, Parser.helpText());
        return 0;
    }
    if (Parser.isSet(Version)) {
        Print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!Parser.positionalArguments().isEmpty()) {
        Print(stderr, QStringLiteral("brellin: unexpected argument '%1'; Brellin takes no files "
                                     "or formulas on its command line.\n")
                              .arg(Parser.positionalArguments().constFirst()) +
                          Try);
        return 1;
    }
    Reset = Parser.isSet(Fresh);
    return std::nullopt;
}

} // namespace app
