#pragma once

#include "foundation/view/GridPopup.h"
#include "foundation/view/Popup.h"

#include "eng/core/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {
class Entity;
class Template;
class Transform;
struct Sprite;
} // namespace eng

namespace com::korvunworks::foundation {

namespace popups {
/// The parent of new popups: the object tagged "master canvas", else (with a warning) the first canvas of the
/// active scene, else (with an error) none.
eng::Transform* FindSceneRoot();
/// A copy of the template object, or of the template resource, under the root; its popup of that type, or none
/// (the copy is then removed again, with an error).
Popup* Place(const eng::Entity* original, const std::shared_ptr<const eng::Template>& resource, eng::Transform* root,
    bool (*isType)(const Popup&));
/// A template resource by path.
std::shared_ptr<const eng::Template> LoadTemplate(const std::string& path);
/// A picture of the resources, or none.
std::shared_ptr<eng::Sprite> LoadPicture(const std::string& path);
} // namespace popups

/// What a popup should hold, recorded as commands and applied to a fresh copy of the template on each Show, in
/// the order they were added. The queue stays until Reset, so each Show makes another popup alike.
template <class T> class PopupBuilder {
public:
    using Command = std::function<void(T&)>;
    using Action = Popup::Action;

    /// A builder over a template object of the interface.
    explicit PopupBuilder(T& original)
        : m_object(original.GetEntity())
    {
    }
    /// A builder over a template resource ("PC/popups/GenericPopup").
    explicit PopupBuilder(const std::string& resourcePath)
        : m_resource(popups::LoadTemplate(resourcePath))
    {
    }

    void AddTitle(std::string title)
    {
        AddCommand([title = std::move(title)](T& popup) { popup.AddTitle(title); });
    }
    void AddDescription(std::string description)
    {
        AddCommand([description = std::move(description)](T& popup) { popup.AddDescription(description); });
    }
    void ShowImage()
    {
        AddCommand([](T& popup) { popup.ShowImage(); });
    }
    void AddImage(std::shared_ptr<eng::Sprite> picture)
    {
        AddCommand([picture = std::move(picture)](T& popup) { popup.SetImage(picture); });
    }
    void AddImage(std::string resourcePath)
    {
        AddCommand([path = std::move(resourcePath)](T& popup) { popup.SetImage(path); });
    }

    void AddPositiveButton(std::string title, Action onClick)
    {
        AddKind(&T::AddPositiveButton, std::move(title), nullptr, std::move(onClick));
    }
    void AddNeutralButton(std::string title, Action onClick)
    {
        AddKind(&T::AddNeutralButton, std::move(title), nullptr, std::move(onClick));
    }
    void AddNegativeButton(std::string title, Action onClick)
    {
        AddKind(&T::AddNegativeButton, std::move(title), nullptr, std::move(onClick));
    }
    void AddPositiveButton(std::string title, std::shared_ptr<eng::Sprite> icon, Action onClick)
    {
        AddKind(&T::AddPositiveButton, std::move(title), std::move(icon), std::move(onClick));
    }
    void AddNeutralButton(std::string title, std::shared_ptr<eng::Sprite> icon, Action onClick)
    {
        AddKind(&T::AddNeutralButton, std::move(title), std::move(icon), std::move(onClick));
    }
    void AddNegativeButton(std::string title, std::shared_ptr<eng::Sprite> icon, Action onClick)
    {
        AddKind(&T::AddNegativeButton, std::move(title), std::move(icon), std::move(onClick));
    }
    /// The icon is loaded when the command runs; none when nothing loads.
    void AddPositiveButton(std::string title, std::string iconPath, Action onClick)
    {
        AddKindByPath(&T::AddPositiveButton, std::move(title), std::move(iconPath), std::move(onClick));
    }
    void AddNeutralButton(std::string title, std::string iconPath, Action onClick)
    {
        AddKindByPath(&T::AddNeutralButton, std::move(title), std::move(iconPath), std::move(onClick));
    }
    void AddNegativeButton(std::string title, std::string iconPath, Action onClick)
    {
        AddKindByPath(&T::AddNegativeButton, std::move(title), std::move(iconPath), std::move(onClick));
    }

    void AddCloseButton(Action onClick)
    {
        AddCommand([onClick = std::move(onClick)](T& popup) { popup.AddCloseButton(onClick); });
    }
    void AddSpinningWheel()
    {
        AddCommand([](T& popup) { popup.AddSpinningWheel(); });
    }
    void AddCommand(Command command) { m_commands.push_back(std::move(command)); }

    void AddGridCell(std::shared_ptr<eng::Sprite> preview, Action onClick) requires std::is_base_of_v<GridPopup, T>
    {
        AddCommand([preview = std::move(preview), onClick = std::move(onClick)](
                       T& popup) { popup.AddGridCell(preview, onClick); });
    }
    void AddGridCell(std::string previewPath, Action onClick) requires std::is_base_of_v<GridPopup, T>
    {
        AddCommand([path = std::move(previewPath), onClick = std::move(onClick)](
                       T& popup) { popup.AddGridCell(popups::LoadPicture(path), onClick); });
    }

    void Reset() { m_commands.clear(); }
    size_t CommandCount() const { return m_commands.size(); }

    /// A new copy of the template under the scene's root with every command applied, finalised and shown; none
    /// when the template cannot give a popup of this type.
    T* Show() const
    {
        eng::Transform* root = popups::FindSceneRoot();
        Popup* placed = popups::Place(m_object.Get(), m_resource, root, [](const Popup& popup) {
            if constexpr (std::is_same_v<T, Popup>)
                return static_cast<void>(popup), true;
            else
                return dynamic_cast<const T*>(&popup) != nullptr;
        });
        if (!placed) return nullptr;
        T& popup = static_cast<T&>(*placed);
        for (const Command& command : m_commands)
            command(popup);
        popup.Finalise();
        popup.GetEntity().SetActive(true);
        return &popup;
    }

    static Popup* ShowWorkInProgress(
        const std::string& templatePath, std::string description) requires std::is_same_v<T, Popup>
    {
        PopupBuilder builder(templatePath);
        builder.AddDescription(std::move(description));
        builder.AddCloseButton(nullptr);
        return builder.Show();
    }

private:
    using Kind = LabelIconButton* (Popup::*)(const std::string&, std::shared_ptr<eng::Sprite>, Action);
    void AddKind(Kind kind, std::string title, std::shared_ptr<eng::Sprite> icon, Action onClick)
    {
        AddCommand([kind, title = std::move(title), icon = std::move(icon), onClick = std::move(onClick)](
                       T& popup) { (popup.*kind)(title, icon, onClick); });
    }
    void AddKindByPath(Kind kind, std::string title, std::string iconPath, Action onClick)
    {
        AddCommand([kind, title = std::move(title), path = std::move(iconPath), onClick = std::move(onClick)](
                       T& popup) { (popup.*kind)(title, popups::LoadPicture(path), onClick); });
    }

    eng::Handle<eng::Entity> m_object;
    std::shared_ptr<const eng::Template> m_resource;
    std::vector<Command> m_commands;
};

using GridPopupBuilder = PopupBuilder<GridPopup>;

} // namespace com::korvunworks::foundation
