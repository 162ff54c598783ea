#pragma once

#include "foundation/core/FoundationServices.h"
#include "foundation/core/Log.h"

#include <memory>
#include <utility>

namespace test_support {

/// Installs a service provider for its lifetime (nullptr: the base provider, whose one logger writes to the
/// console) and restores the previous one afterwards. The logger list is asked again on the next message after
/// either step, so each side sees its own loggers.
class ScopedFoundationServices {
public:
    explicit ScopedFoundationServices(std::unique_ptr<com::korvunworks::foundation::FoundationServices> services)
        : m_previous(com::korvunworks::foundation::FoundationServices::Replace(std::move(services)))
    {
        korvun::engine::Log::ForgetLoggers();
    }
    ~ScopedFoundationServices()
    {
        korvun::engine::Log::ForgetLoggers();
        com::korvunworks::foundation::FoundationServices::Replace(std::move(m_previous));
    }
    ScopedFoundationServices(const ScopedFoundationServices&) = delete;
    ScopedFoundationServices& operator=(const ScopedFoundationServices&) = delete;

private:
    std::unique_ptr<com::korvunworks::foundation::FoundationServices> m_previous;
};

} // namespace test_support
