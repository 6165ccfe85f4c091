// SPDX-License-Identifier: MIT
#include "platform/ToolkitEnvironment.h"

#include <QtGlobal>

namespace tervalo {

ToolkitEnvironment::ToolkitEnvironment()
{
    // The window's picture goes to the X server as a plain image put, not through shared
    // memory. Before painting into a shared image again, the toolkit waits for the server to
    // have read the last one: a round trip that woke the process twice more on every tick of
    // the clock, when all a tick sends is the few kilobytes of the characters that changed.
    set("QT_XCB_NO_MITSHM", "1");
}

ToolkitEnvironment::~ToolkitEnvironment()
{
    restore();
}

void ToolkitEnvironment::set(const char *name, const QByteArray &value)
{
    std::optional<QByteArray> before;
    if (qEnvironmentVariableIsSet(name))
        before = qgetenv(name);
    saved.emplace_back(name, before);
    qputenv(name, value);
}

void ToolkitEnvironment::restore()
{
    for (const auto &[name, before] : saved) {
        if (before)
            qputenv(name, *before);
        else
            qunsetenv(name);
    }
    saved.clear();
}

} // namespace tervalo
