// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace tervalo {

// Chooses the windowing platform before the application object exists. Under a Wayland
// session a client can neither place its window nor keep it on top, so the X11 platform
// (XWayland) is asked for unless a platform was chosen explicitly. Returns a message for the
// user when there is no display to show the widget on.
std::optional<QString> chooseDisplayPlatform(int argc, char **argv);

// The desktop theme built into Qt that suits the session's desktop ("gnome", "kde" or
// "generic"), or none when the user chose a theme (QT_QPA_PLATFORMTHEME, -platformtheme).
// The widget takes the desktop's palette, icons, button order and tray from Qt's own themes;
// the plugin that a desktop's name would call for may map a whole further toolkit (GTK under
// GNOME, and OpenGL through it) for nothing the widget shows.
std::optional<QByteArray> builtInDesktopTheme(int argc, char **argv);

// The arguments for the application object: the program's own and, unless the user chose a
// theme, the built-in one. A choice on the command line stays with this process: neither the
// browser started for a link nor the program started again by Apply inherits it. They must
// outlive the application object, which keeps them.
class ApplicationArguments {
public:
    ApplicationArguments(int argc, char **argv);
    ApplicationArguments(const ApplicationArguments &) = delete;
    ApplicationArguments &operator=(const ApplicationArguments &) = delete;

    int &count() { return argc; }
    char **values() { return pointers.data(); }

private:
    std::vector<QByteArray> added;
    std::vector<char *> pointers;
    int argc;
};

} // namespace tervalo
