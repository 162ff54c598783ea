#include "tools/resgen/ResourceIndex.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace resgen {

namespace fs = std::filesystem;

namespace {

void AddFile(IndexFolder& root, std::string_view load_path)
{
    IndexFolder* folder = &root;
    std::string path;
    size_t start = 0;
    for (size_t slash; (slash = load_path.find('/', start)) != std::string_view::npos; start = slash + 1) {
        const std::string name(load_path.substr(start, slash - start));
        path = path.empty() ? name : path + "/" + name;
        IndexFolder& child = folder->folders[name];
        child.path = path;
        folder = &child;
    }
    const std::string file(load_path.substr(start));
    if (!file.empty() && std::find(folder->files.begin(), folder->files.end(), file) == folder->files.end())
        folder->files.push_back(file);
}

void SortFiles(IndexFolder& folder)
{
    std::sort(folder.files.begin(), folder.files.end());
    for (auto& [name, child] : folder.folders)
        SortFiles(child);
}

bool IsKeyword(std::string_view name)
{
    static const std::set<std::string_view> keywords { "alignas", "alignof", "and", "asm", "auto", "bool", "break",
        "case", "catch", "char", "class", "const", "continue", "default", "delete", "do", "double", "else", "enum",
        "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long",
        "mutable", "namespace", "new", "not", "operator", "or", "private", "protected", "public", "register", "return",
        "short", "signed", "sizeof", "static", "struct", "switch", "template", "this", "throw", "true", "try",
        "typedef", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "while", "xor" };
    return keywords.contains(name);
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

/// Member names unique within one class and different from the class's own name, which C++ forbids.
class Names {
public:
    explicit Names(std::string owner)
        : m_owner(std::move(owner))
    {
        m_taken.insert("array_representation");
        m_taken.insert("folder_array_representation");
    }
    std::string Take(std::string name)
    {
        if (IsKeyword(name) || (!name.empty() && name.front() >= '0' && name.front() <= '9')) name = "_" + name;
        while (name == m_owner || m_taken.contains(name))
            name += "_";
        m_taken.insert(name);
        return name;
    }

private:
    std::string m_owner;
    std::set<std::string> m_taken;
};

void WriteList(
    std::ostringstream& out, const std::string& indent, std::string_view name, const std::vector<std::string>& values)
{
    out << indent << "static inline const std::vector<std::string> " << name << " {";
    for (size_t i = 0; i < values.size(); ++i)
        out << (i == 0 ? "\n" : ",\n") << indent << "    " << Quoted(values[i]);
    out << (values.empty() ? "" : "\n" + indent) << "};\n";
}

void WriteFolder(std::ostringstream& out, const IndexFolder& folder, const std::string& class_name, int depth)
{
    const std::string indent(static_cast<size_t>(depth) * 4, ' ');
    const std::string inner = indent + "    ";
    out << indent << "struct " << class_name << " {\n";
    Names names(class_name);
    // Folder classes take their names first, so a file of the same name gives way to them.
    std::vector<std::pair<std::string, const IndexFolder*>> classes;
    for (const auto& [name, child] : folder.folders)
        classes.emplace_back(names.Take(Identifier(name)), &child);
    std::vector<std::string> load_paths;
    for (const std::string& file : folder.files) {
        const std::string load_path = folder.path.empty() ? file : folder.path + "/" + file;
        out << inner << "static constexpr std::string_view " << names.Take(Identifier(file)) << " = "
            << Quoted(load_path) << ";\n";
        load_paths.push_back(load_path);
    }
    std::vector<std::string> folder_paths;
    for (const auto& [name, child] : folder.folders) {
        out << inner << "static constexpr std::string_view " << names.Take("folder_" + Identifier(name)) << " = "
            << Quoted(child.path) << ";\n";
        folder_paths.push_back(child.path);
    }
    WriteList(out, inner, "array_representation", load_paths);
    WriteList(out, inner, "folder_array_representation", folder_paths);
    for (const auto& [name, child] : classes)
        WriteFolder(out, *child, name, depth + 1);
    out << indent << "};\n";
}

} // namespace

IndexFolder ScanResources(const fs::path& root, const std::vector<std::string>& named)
{
    IndexFolder index;
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name.front() == '.') {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        entries.push_back(it->path());
    }
    if (error) throw std::runtime_error("Cannot read the resource folder '" + root.string() + "': " + error.message());
    for (const fs::path& entry : entries) {
        const fs::path relative = fs::relative(entry, root);
        if (fs::is_directory(entry)) {
            // An empty folder still gets its class.
            AddFile(index, relative.generic_string() + "/");
            continue;
        }
        // The load path drops the extension only: "Crowdin localization - Quellmark. - default.csv" keeps its dot.
        const std::string stem = relative.stem().string();
        const fs::path parent = relative.parent_path();
        AddFile(index, parent.empty() ? stem : parent.generic_string() + "/" + stem);
    }
    for (const std::string& path : named)
        AddFile(index, path);
    SortFiles(index);
    return index;
}

std::vector<std::string> ReadNamedResources(const fs::path& list)
{
    std::ifstream in(list);
    if (!in) throw std::runtime_error("Cannot read the list of named resources '" + list.string() + "'");
    std::vector<std::string> named;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        named.push_back(line);
    }
    return named;
}

std::string Identifier(std::string_view name)
{
    std::string identifier(name);
    for (char& c : identifier) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!keep) c = '_';
    }
    return identifier;
}

std::string GenerateHeader(const IndexFolder& root)
{
    std::ostringstream out;
    out << "#pragma once\n\n"
           "// The index of the packaged resources, generated by tools/resgen from data/ and\n"
           "// tools/resgen/named-resources.txt. Do not edit: run scripts/resgen after changing either.\n\n"
           "#include <string>\n#include <string_view>\n#include <vector>\n\n"
           "namespace korvun::engine {\n\n"
           "// clang-format off\n";
    WriteFolder(out, root, "R", 0);
    out << "// clang-format on\n\n} // namespace korvun::engine\n";
    return out.str();
}

} // namespace resgen
