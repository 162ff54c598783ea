#pragma once

#include <functional>

namespace eng {

class Engine;

/// Asked when the window (not the program) asks the engine to quit: false keeps the app running, so a screen can
/// ask the player first. The program's own Engine::RequestQuit always goes through. An empty guard lets every
/// request pass; the guard goes with its engine.
void SetQuitGuard(Engine& engine, std::function<bool()> guard);

} // namespace eng
