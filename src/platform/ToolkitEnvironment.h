// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

namespace tervalo {

// Environment variables that choose how the toolkit starts, set while it starts (the
// application object reads them as it connects to the display) and put back as they were once
// it has, so that the programs the widget starts, a browser or the widget itself after Apply,
// get the user's environment rather than the widget's choices.
class ToolkitEnvironment {
public:
    ToolkitEnvironment();
    ~ToolkitEnvironment();
    ToolkitEnvironment(const ToolkitEnvironment &) = delete;
    ToolkitEnvironment &operator=(const ToolkitEnvironment &) = delete;

    // Puts everything back as it was, before the destructor would.
    void restore();

private:
    void set(const char *name, const QByteArray &value);

    std::vector<std::pair<const char *, std::optional<QByteArray>>> saved;
};

} // namespace tervalo
