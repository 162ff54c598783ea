// Filling sprites of the map (the same fill as the interface's pictures).
#include "shaders/Korvun/Include/LuxeFill"
