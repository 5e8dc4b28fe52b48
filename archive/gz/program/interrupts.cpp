/*
 * Installs one handler for the caught signals while a guard lives, and puts the earlier settings
 * back afterwards.
 */
#include "archive/gz/program/interrupts.h"

#include "archive/gz/report.h"

#include <unistd.h>

namespace {

// gzAbort without its exception, which cannot leave a signal handler.
void abortProcess(int)
{
    // The _exit below runs no exit handlers or destructors, so the output has to go first.
    gzDiscardOutput();
    ::_exit(static_cast<int>(GzStatus::Error));
}

} // namespace

InterruptGuard::InterruptGuard()
{
    struct sigaction action {};
    action.sa_handler = abortProcess;
    ::sigfillset(&action.sa_mask);

    for (size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &previous_[i]);
        // An ignored signal stays ignored; the saved setting is what inForeground reads.
        if (previous_[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &action, nullptr);
    }
}

InterruptGuard::~InterruptGuard()
{
    for (size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &previous_[i], nullptr);
}
