// SPDX-License-Identifier: MIT
#include "forecast/ForecastService.h"
#include "platform/Display.h"
#include "platform/LinuxPlatform.h"
#include "platform/ToolkitEnvironment.h"
#include "shell/Application.h"

#include <QApplication>

#include <curl/curl.h>
#include <malloc.h>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    // Most of what the program allocates for itself is its pictures. Blocks of 64 KiB and more
    // get pages of their own, which go back to the system when freed instead of leaving holes
    // in the heap that stay the program's; the threads share one arena.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_ARENA_MAX, 1);
    // Whoever started the program may be gone with the other end of its standard output and
    // error: a restart by Apply inherits the ended instance's, a launcher may close its pipes.
    // Writing there must fail quietly instead of ending the widget.
    std::signal(SIGPIPE, SIG_IGN);
    if (const std::optional<QString> problem = tervalo::chooseDisplayPlatform(argc, argv)) {
        std::fprintf(stderr, "%s\n", qPrintable(*problem));
        return 2;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    int exitCode = 0;
    {
        tervalo::ToolkitEnvironment toolkit;
        tervalo::ApplicationArguments arguments(argc, argv);
        QApplication application(arguments.count(), arguments.values());
        toolkit.restore();
        tervalo::LinuxPlatform platform;
        const tervalo::ForecastService service = tervalo::ForecastService::standard();
        tervalo::Application program(platform, service);
        program.start();
        exitCode = program.run();
        program.finish();
    }
    curl_global_cleanup();
    return exitCode;
}
