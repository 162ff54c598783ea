#pragma once

namespace eng {

/// The operating system's requests to end the program (SIGTERM, SIGINT, SIGHUP) are taken from SDL, which
/// would hand them over as a window close that a screen may refuse. Called before SDL starts any subsystem.
void TakeTerminationSignals();

/// True once such a request arrived: the program ends as it does on its own request, with no screen asked.
bool TerminationSignalled();

} // namespace eng
