// Filling pictures of the interface.
#include "shaders/Korvun/Include/LuxeFill"
