#pragma once

#include "tests/support/ProcessStatus.h"
#include "tests/support/RunProgram.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

/// vesko-services run as a process on 127.0.0.1, on a free port it picks itself, its records in the given
/// folder; stopped (SIGTERM, then killed) when this goes. `program` is the built service's path.
class ServicesProcess {
public:
    ServicesProcess(std::string program, std::filesystem::path dataFolder, std::filesystem::path outputFile,
        std::vector<std::string> environment = {})
        : m_data(std::move(dataFolder))
        , m_run({ std::move(program), "--listen", "127.0.0.1:0", "--data", m_data.string() }, std::move(outputFile),
              environment)
    {
        if (!m_run.WaitForLine("listening on http://127.0.0.1:", std::chrono::seconds(20))) return;
        const std::string output = m_run.Output();
        const size_t at = output.find("listening on ") + 13;
        const size_t end = output.find(' ', at);
        m_url = output.substr(at, end - at);
    }
    ServicesProcess(const ServicesProcess&) = delete;
    ServicesProcess& operator=(const ServicesProcess&) = delete;
    ~ServicesProcess() { Stop(); }

    /// The service's address ("http://127.0.0.1:PORT"), empty when it did not start.
    const std::string& Url() const { return m_url; }
    bool Started() const { return !m_url.empty(); }
    std::string Output() const { return m_run.Output(); }
    pid_t Pid() const { return m_run.pid(); }
    const std::filesystem::path& DataFolder() const { return m_data; }
    /// Asks it to stop and waits; its exit code (-1 when it had to be killed).
    int Stop() { return m_run.Stop(std::chrono::seconds(10)); }

    /// Its resident memory in kilobytes; 0 when unknown.
    long ResidentKilobytes() const { return static_cast<long>(StatusKiB(m_run.pid(), "VmRSS:")); }

private:
    std::filesystem::path m_data;
    BackgroundProgram m_run;
    std::string m_url;
};

} // namespace test_support
