#include "eng/backends/sdlgl/TerminationSignals.h"

#include <SDL.h>

#include <csignal>
#include <initializer_list>

namespace eng {

namespace {

// A signal handler can only reach a flag of static storage.
volatile std::sig_atomic_t g_termination_signalled = 0;

extern "C" void NoteTerminationSignal(int /*signal*/)
{
    g_termination_signalled = 1;
}

} // namespace

void TakeTerminationSignals()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = NoteTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : { SIGTERM, SIGINT, SIGHUP })
        sigaction(signal, &action, nullptr);
}

bool TerminationSignalled()
{
    return g_termination_signalled != 0;
}

} // namespace eng
