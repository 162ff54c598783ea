#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace com::korvunworks::foundation {

/// The value an option stands for, kept with the type of its list, so that two values compare equal only when
/// they are of the same type and hold the same number or text (Map 1 is not Governor 1).
struct OptionIdent {
    std::type_index type = typeid(void);
    std::variant<int64_t, std::string> value;

    bool operator==(const OptionIdent& other) const = default;

    /// The ident of a value of an option list's value type (an enumeration or text). Every kind of text
    /// (a literal, a view) makes a std::string ident, so that a text list finds its option whichever was given.
    template <class T> static OptionIdent Of(const T& ident)
    {
        if constexpr (std::is_enum_v<T>)
            return { typeid(T), static_cast<int64_t>(ident) };
        else if constexpr (std::is_integral_v<T>)
            return { typeid(T), static_cast<int64_t>(ident) };
        else
            return { typeid(std::string), std::string(ident) };
    }
    /// The number of an enumeration or integer ident; 0 for a text ident.
    int64_t Number() const { return std::holds_alternative<int64_t>(value) ? std::get<int64_t>(value) : 0; }
    /// The text of a text ident; empty for a number.
    std::string Text() const { return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : ""; }
};

/// The row an option makes in the interface toolkit's dropdown.
struct DropdownRow {
    std::string text; ///< The title, localised.
    std::string image; ///< The icon's resource path; empty when the option has none.
};

/// One entry of an option list: an English title (a localisation key), an icon and the value it stands for.
class DataOption {
public:
    DataOption(std::string optionTitle, std::string optionImage)
        : title(std::move(optionTitle))
        , image(std::move(optionImage))
    {
    }
    virtual ~DataOption() = default;

    /// The dropdown row of this option: the title through the localiser, the icon by resource path.
    virtual DropdownRow ToDropdownRow() const;
    virtual OptionIdent GetIdent() const = 0;

    std::string title;
    std::string image;
};

template <class T> class GenDataOption : public DataOption {
public:
    GenDataOption(T optionIdent, std::string optionTitle, std::string optionImage)
        : DataOption(std::move(optionTitle), std::move(optionImage))
        , ident(std::move(optionIdent))
    {
    }
    OptionIdent GetIdent() const override { return OptionIdent::Of(ident); }

    T ident;
};

/// An ordered list of options that a dropdown draws its rows from.
class IDataSource {
public:
    virtual ~IDataSource() = default;
    /// The options, live and in insertion order; a row's index is its position here, not its value.
    virtual const std::vector<std::unique_ptr<DataOption>>& GetDataOptions() const = 0;
};

/// The base of every option list: a derived list only appends its options in its constructor.
template <class T> class DropdownDataSource : public IDataSource {
public:
    using ValueType = T;

    const std::vector<std::unique_ptr<DataOption>>& GetDataOptions() const override { return options; }

    /// The first option standing for the value; null when no option does (lists may offer fewer options
    /// than their enumeration has members).
    virtual const GenDataOption<T>* GetOption(const T& ident) const
    {
        const OptionIdent wanted = OptionIdent::Of(ident);
        for (const auto& option : options)
            if (option->GetIdent() == wanted) return static_cast<const GenDataOption<T>*>(option.get());
        return nullptr;
    }

    void AddOption(T ident, std::string title, std::string image = {})
    {
        options.push_back(std::make_unique<GenDataOption<T>>(std::move(ident), std::move(title), std::move(image)));
    }
    void AddOptionFirst(T ident, std::string title, std::string image = {})
    {
        options.insert(
            options.begin(), std::make_unique<GenDataOption<T>>(std::move(ident), std::move(title), std::move(image)));
    }

protected:
    std::vector<std::unique_ptr<DataOption>> options;
};

} // namespace com::korvunworks::foundation
