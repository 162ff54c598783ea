#pragma once

#include "eng/io/IoResult.h"
#include "eng/res/Resources.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace eng {

/// The last part of a resource path ("animations/hammer" gives "hammer"): the name an asset goes by.
inline std::string ResourceName(std::string_view resource_path)
{
    std::size_t slash = resource_path.rfind('/');
    return std::string(slash == std::string_view::npos ? resource_path : resource_path.substr(slash + 1));
}

/// Assets read from JSON resources, parsed once per path and shared. A missing or broken resource is kept as
/// nothing, with one error line for the whole run (the broken line carries the parser's reason).
template <class T> class ParsedResourceCache {
public:
    using Parser = IoValue<std::shared_ptr<T>> (*)(std::string name, std::string_view json_text);

    std::shared_ptr<T> Load(std::string_view resource_path, Parser parse)
    {
        {
            std::lock_guard lock(m_mutex);
            if (auto kept = m_loaded.find(resource_path); kept != m_loaded.end()) return kept->second;
        }
        // Parsed outside the lock: an asset may load the assets it names.
        std::shared_ptr<T> asset;
        if (std::optional<std::string> text = Resources::LoadJsonText(resource_path)) {
            IoValue<std::shared_ptr<T>> parsed = parse(ResourceName(resource_path), *text);
            if (parsed.HasError())
                Resources::ReportBroken(resource_path, parsed.ErrorText());
            else
                asset = parsed.Value();
        }
        std::lock_guard lock(m_mutex);
        return m_loaded.emplace(std::string(resource_path), asset).first->second;
    }

    void Forget()
    {
        std::lock_guard lock(m_mutex);
        m_loaded.clear();
    }

private:
    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<T>, std::less<>> m_loaded;
};

} // namespace eng
