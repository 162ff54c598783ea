/*
 * Hands out VESKO_SOURCE_ROOT, which the build must define as a string.
 */
#include "tests/support/SourceDir.h"

const char* vesko::test::SourceDir()
{
    return VESKO_SOURCE_ROOT;
}
