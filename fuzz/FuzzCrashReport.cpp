// A crash report as the game reads it back from its data folder at the next start and as the game service takes
// it from a client: refused with a reason, or read, written again and read back to the same report.

#include "fuzz/FuzzSupport.h"

#include "platform/CrashReport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const eng::IoValue<platform::CrashReport> read = platform::CrashReport::Read(vesko_fuzz::Text(data, size));
    if (read.HasError()) {
        if (read.ErrorText().empty()) vesko_fuzz::Broken("a report was refused without a reason");
        return 0;
    }
    const platform::CrashReport& report = read.Value();
    const std::string written = report.Render();
    const eng::IoValue<platform::CrashReport> again = platform::CrashReport::Read(written);
    if (again.HasError()) vesko_fuzz::Broken("a report that was read could not be read again once written");
    const platform::CrashReport& back = again.Value();
    if (back.build != report.build || back.fault != report.fault || back.keys != report.keys || back.log != report.log)
        vesko_fuzz::Broken("a report written again read back different");
    return 0;
}
