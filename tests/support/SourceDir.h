#pragma once

/// The source tree the test programs were built from, where their fixtures and the packaged data are read.
/// It is compiled into one small library rather than into every test unit, so that two checkouts of the same
/// code share their compiled tests in the compiler cache.
namespace vesko::test {
const char* SourceDir();
}

#define VESKO_SOURCE_DIR ::vesko::test::SourceDir()
