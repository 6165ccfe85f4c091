// SPDX-License-Identifier: MIT
#include "platform/Display.h"

#include <QGuiApplication>
#include <QList>

#include <algorithm>
#include <cstring>

namespace tervalo {

namespace {

// The value of a Qt option on the command line ("-name value", or "--name value" as Qt also
// takes it), or empty.
QByteArray optionValue(int argc, char **argv, const char *name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const char *option = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
        if (option[0] == '-' && std::strcmp(option + 1, name) == 0)
            return argv[i + 1];
    }
    return {};
}

QByteArray explicitPlatform(int argc, char **argv)
{
    const QByteArray option = optionValue(argc, argv, "platform");
    return option.isEmpty() ? qgetenv("QT_QPA_PLATFORM") : option;
}

// The session's desktop names, upper case, as Qt reads them: XDG_CURRENT_DESKTOP, or the
// variables older sessions set.
QList<QByteArray> desktopNames()
{
    const QByteArray current = qgetenv("XDG_CURRENT_DESKTOP");
    if (!current.isEmpty())
        return current.toUpper().split(':');
    if (!qEnvironmentVariableIsEmpty("KDE_FULL_SESSION"))
        return {"KDE"};
    if (!qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID"))
        return {"GNOME"};
    const QByteArray session = qgetenv("DESKTOP_SESSION");
    return {session.mid(session.lastIndexOf('/') + 1).toUpper()};
}

// The desktops whose look GTK draws, for which Qt would load its GTK theme plugin.
bool isGtkDesktop(const QByteArray &name)
{
    for (const char *gtk : {"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"}) {
        if (name == gtk)
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> chooseDisplayPlatform(int argc, char **argv)
{
    const QByteArray chosen = explicitPlatform(argc, argv);
    const bool hasX11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!chosen.isEmpty() && !chosen.startsWith("xcb"))
        return std::nullopt;
    if (!hasX11) {
        return QStringLiteral("tervalo: no X display to show the widget on (DISPLAY is not set). "
                              "Start it from a desktop session.");
    }
    if (chosen.isEmpty())
        qputenv("QT_QPA_PLATFORM", "xcb");
    return std::nullopt;
}

std::optional<QByteArray> builtInDesktopTheme(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME") ||
        !optionValue(argc, argv, "platformtheme").isEmpty())
        return std::nullopt;
    const QList<QByteArray> names = desktopNames();
    if (names.contains("KDE"))
        return QByteArray("kde");
    if (std::any_of(names.begin(), names.end(), isGtkDesktop))
        return QByteArray("gnome");
    return QByteArray("generic");
}

ApplicationArguments::ApplicationArguments(int argc, char **argv)
    : pointers(argv, argv + argc)
    , argc(argc)
{
    if (const std::optional<QByteArray> theme = builtInDesktopTheme(argc, argv)) {
        // Qt looks for a theme plugin under each name it has, the desktop's included, before
        // it takes a theme of its own: without the desktop's names it has only this one.
        QGuiApplication::setDesktopSettingsAware(false);
        added = {QByteArray("-platformtheme"), *theme};
        for (QByteArray &argument : added)
            pointers.push_back(argument.data());
        this->argc += static_cast<int>(added.size());
    }
    pointers.push_back(nullptr);
}

} // namespace tervalo
