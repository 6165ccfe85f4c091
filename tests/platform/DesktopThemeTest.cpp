// SPDX-License-Identifier: MIT
#include "platform/Display.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tervalo {
namespace {

// The variables by which Qt tells the desktop, and the one by which the user chooses a theme.
const char *const SessionVariableNames[] = {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION",
                                            "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION",
                                            "QT_QPA_PLATFORMTHEME"};

using Session = std::map<QByteArray, QByteArray>;

// Those variables as a case wants them (an empty value unsets), restored afterwards.
class SessionVariables {
public:
    explicit SessionVariables(const Session &values)
    {
        for (const char *name : SessionVariableNames) {
            if (qEnvironmentVariableIsSet(name))
                saved[name] = qgetenv(name);
            const auto value = values.find(name);
            set(name, value == values.end() ? QByteArray() : value->second);
        }
    }
    ~SessionVariables()
    {
        for (const char *name : SessionVariableNames)
            set(name, saved[name]);
    }

private:
    static void set(const char *name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    std::map<QByteArray, QByteArray> saved;
};

// A command line as main receives it.
struct CommandLine {
    explicit CommandLine(std::vector<QByteArray> arguments)
        : arguments(std::move(arguments))
    {
        for (QByteArray &argument : this->arguments)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
    }
    int count() const { return static_cast<int>(arguments.size()); }
    char **values() { return pointers.data(); }

    std::vector<QByteArray> arguments;
    std::vector<char *> pointers;
};

TEST(DesktopTheme, IsQtsOwnThemeForTheDesktopUnlessTheUserChoseOne)
{
    struct Case {
        Session session;
        std::vector<QByteArray> arguments;
        std::optional<QByteArray> theme;
    };
    const Case cases[] = {
        // The desktops whose look GTK draws, alone or among other names, in any case.
        {{{"XDG_CURRENT_DESKTOP", "GNOME"}}, {}, "gnome"},
        {{{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, {}, "gnome"},
        {{{"XDG_CURRENT_DESKTOP", "X-Cinnamon"}}, {}, "gnome"},
        {{{"XDG_CURRENT_DESKTOP", "XFCE"}}, {}, "gnome"},
        {{{"XDG_CURRENT_DESKTOP", "MATE"}}, {}, "gnome"},
        {{{"XDG_CURRENT_DESKTOP", "Unity"}}, {}, "gnome"},
        {{{"XDG_CURRENT_DESKTOP", "LXDE"}}, {}, "gnome"},
        {{{"XDG_CURRENT_DESKTOP", "KDE"}}, {}, "kde"},
        // Desktops Qt has no theme of its own for, and no desktop at all.
        {{{"XDG_CURRENT_DESKTOP", "LXQt"}}, {}, "generic"},
        {{{"XDG_CURRENT_DESKTOP", "sway"}}, {}, "generic"},
        {{}, {}, "generic"},
        // Sessions older than XDG_CURRENT_DESKTOP, which Qt still recognises.
        {{{"KDE_FULL_SESSION", "true"}}, {}, "kde"},
        {{{"GNOME_DESKTOP_SESSION_ID", "this-is-deprecated"}}, {}, "gnome"},
        {{{"DESKTOP_SESSION", "/usr/share/xsessions/xfce"}}, {}, "gnome"},
        {{{"XDG_CURRENT_DESKTOP", "LXQt"}, {"DESKTOP_SESSION", "gnome"}}, {}, "generic"},
        // The user's choice stands, by the variable or on the command line.
        {{{"XDG_CURRENT_DESKTOP", "GNOME"}, {"QT_QPA_PLATFORMTHEME", "gtk3"}}, {}, std::nullopt},
        {{{"XDG_CURRENT_DESKTOP", "GNOME"}}, {"-platformtheme", "gtk3"}, std::nullopt},
        {{{"XDG_CURRENT_DESKTOP", "KDE"}}, {"--platformtheme", "qt6ct"}, std::nullopt},
        // Another option, or one without its value, is no choice of a theme.
        {{{"XDG_CURRENT_DESKTOP", "GNOME"}}, {"-platform", "xcb"}, "gnome"},
        {{{"XDG_CURRENT_DESKTOP", "GNOME"}}, {"-platformtheme"}, "gnome"},
    };
    for (const Case &each : cases) {
        const SessionVariables session(each.session);
        std::vector<QByteArray> arguments{"tervalo"};
        arguments.insert(arguments.end(), each.arguments.begin(), each.arguments.end());
        CommandLine line(arguments);
        EXPECT_EQ(builtInDesktopTheme(line.count(), line.values()), each.theme)
            << qgetenv("XDG_CURRENT_DESKTOP").constData() << " "
            << (each.arguments.empty() ? "" : each.arguments.back().constData());
    }
}

// What the application object is given: the program's own arguments as they came, and the
// theme after them; nothing added to a choice of the user's.
TEST(DesktopTheme, IsGivenToTheApplicationObjectAfterTheProgramsArguments)
{
    {
        const SessionVariables session(Session{{"XDG_CURRENT_DESKTOP", "GNOME"}});
        CommandLine line({"tervalo", "-platform", "xcb"});
        ApplicationArguments arguments(line.count(), line.values());
        ASSERT_EQ(arguments.count(), 5);
        const std::vector<QByteArray> given(arguments.values(),
                                            arguments.values() + arguments.count());
        EXPECT_EQ(given, (std::vector<QByteArray>{"tervalo", "-platform", "xcb", "-platformtheme",
                                                  "gnome"}));
        EXPECT_EQ(arguments.values()[arguments.count()], nullptr);
        EXPECT_FALSE(QGuiApplication::desktopSettingsAware())
            << "Qt would look for the desktop's theme plugin first";
        EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME"))
            << "nothing a child process would inherit";
    }
    {
        const SessionVariables session(
            Session{{"XDG_CURRENT_DESKTOP", "GNOME"}, {"QT_QPA_PLATFORMTHEME", "gtk3"}});
        CommandLine line({"tervalo"});
        ApplicationArguments arguments(line.count(), line.values());
        ASSERT_EQ(arguments.count(), 1);
        EXPECT_EQ(arguments.values()[0], line.values()[0]);
        EXPECT_EQ(arguments.values()[1], nullptr);
    }
}

} // namespace
} // namespace tervalo
