#pragma once

#include "foundation/core/Log.h"

#include "eng/core/Component.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"
#include "eng/ui/PanelGroup.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvun::engine {

template <class T> class CardLayout;

/// One named panel of a card layout: told before and after it is shown or hidden, and asked to refresh.
template <class T> class ICard {
public:
    virtual ~ICard() = default;
    /// After this card was shown; `previous` was current before the switch.
    virtual void OnDidShow(ICard* previous) = 0;
    /// After this card was hidden; `next` is shown instead.
    virtual void OnDidHide(ICard* next) = 0;
    virtual void OnWillShow(ICard* previous) = 0;
    virtual void OnWillHide(ICard* next) = 0;
    virtual void OnAddedToLayout(CardLayout<T>& layout) = 0;
    virtual void OnReload() = 0;
    /// The object whose active flag shows or hides the card; null once it is gone.
    virtual eng::Entity* GetSceneObject() = 0;
};

/// Base of purpose-made cards: a script on the card's own object; subclasses override the hooks they need and
/// reach the layout's owner through `parent()`.
template <class T> class Card : public eng::Script, public ICard<T> {
public:
    eng::Entity* GetSceneObject() override { return &GetEntity(); }
    void OnDidShow(ICard<T>*) override { }
    void OnDidHide(ICard<T>*) override { }
    void OnWillShow(ICard<T>*) override { }
    void OnWillHide(ICard<T>*) override { }
    void OnReload() override { }
    void OnAddedToLayout(CardLayout<T>& added_to) override { layout = &added_to; }
    /// The layout's owner, or none while the card is in no layout.
    T* parent() const { return layout != nullptr ? &layout->parent : nullptr; }

    CardLayout<T>* layout = nullptr; ///< Lives as long as its owner, which holds this card too.
};

/// The named cards of one screen, window or button row, at most one shown at a time. Cards are registered
/// once and never removed; switching activates the new card before the old one is told to hide.
template <class T> class CardLayout {
public:
    using Entry = std::pair<std::string, ICard<T>*>;

    /// A plain element as a card whose hooks do nothing, told apart only by how its object is found.
    template <class Target> class ElementCard final : public ICard<T> {
    public:
        explicit ElementCard(Target& target)
            : m_target(target)
        {
        }
        void OnDidShow(ICard<T>*) override { }
        void OnDidHide(ICard<T>*) override { }
        void OnWillShow(ICard<T>*) override { }
        void OnWillHide(ICard<T>*) override { }
        void OnReload() override { }
        void OnAddedToLayout(CardLayout<T>& added_to) override { layout = &added_to; }
        eng::Entity* GetSceneObject() override
        {
            Target* target = m_target.Get();
            if (target == nullptr) return nullptr;
            if constexpr (std::is_same_v<Target, eng::Entity>)
                return target;
            else
                return &target->GetEntity();
        }

        CardLayout<T>* layout = nullptr;

    private:
        eng::Handle<Target> m_target;
    };
    using BehaviourCard = ElementCard<eng::Script>;
    using ComponentCard = ElementCard<eng::Component>;
    using PanelGroupCard = ElementCard<eng::PanelGroup>;
    using SceneObjectCard = ElementCard<eng::Entity>;

    explicit CardLayout(T& owner)
        : parent(owner)
    {
    }
    CardLayout(const CardLayout&) = delete;
    CardLayout& operator=(const CardLayout&) = delete;

    /// Registers a card (none is allowed and warned about); a registered card starts hidden.
    void Add(const std::string& name, ICard<T>* card)
    {
        if (card == nullptr) Log::Warning("Registering layout card '{0}' that is null.", name);
        auto found = Find(name);
        if (found != m_cards.end()) {
            Log::Debug("CardLayout already contains key '{0}'. The new value overwrites previous value.", name);
            found->second = card;
        } else {
            m_cards.emplace_back(name, card);
        }
        if (card == nullptr) return;
        card->OnAddedToLayout(*this);
        eng::Entity* object = card->GetSceneObject();
        if (object != nullptr && object->ActiveSelf()) object->SetActive(false);
    }
    void Add(const std::string& name, Card<T>& card) { Add(name, static_cast<ICard<T>*>(&card)); }
    void Add(const std::string& name, eng::Script& script) { Add(name, Own(std::make_unique<BehaviourCard>(script))); }
    void Add(const std::string& name, eng::Entity& object)
    {
        Add(name, Own(std::make_unique<SceneObjectCard>(object)));
    }
    void Add(const std::string& name, eng::PanelGroup& group)
    {
        Add(name, Own(std::make_unique<PanelGroupCard>(group)));
    }
    void Add(const std::string& name, eng::Component& component)
    {
        Add(name, Own(std::make_unique<ComponentCard>(component)));
    }

    /// Shows the named card (none hides the current one) and answers the card current afterwards. Switching to
    /// the current card only reloads it, unless forced.
    ICard<T>* Switch(std::optional<std::string_view> name, bool force = false)
    {
        ICard<T>* next = nullptr;
        if (name) {
            auto found = Find(*name);
            if (found == m_cards.end())
                Log::Warning("Cannot switch to card '{0}', it doesn't exist.", std::string(*name));
            else if (found->second == nullptr)
                Log::Warning("Card '{0}' is registered, but its value is null.", std::string(*name));
            else
                next = found->second;
        }
        if (next == current && !force) {
            if (current != nullptr) current->OnReload();
            return current;
        }
        ICard<T>* previous = current;
        if (next != nullptr) {
            if (eng::Entity* object = next->GetSceneObject()) object->SetActive(true);
            next->OnWillShow(previous);
            next->OnReload();
        }
        if (previous != nullptr && previous != next) {
            previous->OnWillHide(next);
            previous->OnDidHide(next);
            if (eng::Entity* object = previous->GetSceneObject()) object->SetActive(false);
        }
        if (next != nullptr) next->OnDidShow(previous);
        currentName = name ? std::optional<std::string>(std::string(*name)) : std::nullopt;
        current = next;
        return current;
    }

    /// The registered card, or none (warned about when the name is unknown or holds none).
    ICard<T>* Get(std::optional<std::string_view> name, bool force = false) const
    {
        static_cast<void>(force);
        if (!name) return nullptr;
        auto found = std::find_if(m_cards.begin(), m_cards.end(), [&](const Entry& e) { return e.first == *name; });
        if (found == m_cards.end()) {
            Log::Warning("Cannot get card '{0}', it doesn't exist.", std::string(*name));
            return nullptr;
        }
        if (found->second == nullptr)
            Log::Warning(
                "Card '{0}' is registered, but its value is null. (called via Get(name) method) ", std::string(*name));
        return found->second;
    }

    /// Every registered card, in registration order.
    const std::vector<Entry>& Cards() const { return m_cards; }
    bool Current(std::string_view name) const { return current != nullptr && currentName && *currentName == name; }
    bool ContainsCard(std::string_view name) const
    {
        return std::any_of(m_cards.begin(), m_cards.end(), [&](const Entry& e) { return e.first == name; });
    }
    void Reload()
    {
        if (current != nullptr) current->OnReload();
    }
    /// The registered (name, card) pairs, in the order first registered.
    auto begin() const { return m_cards.begin(); }
    auto end() const { return m_cards.end(); }

    T& parent;
    ICard<T>* current = nullptr;
    /// The name last passed to a completed switch, also when it found no card.
    std::optional<std::string> currentName;

private:
    typename std::vector<Entry>::iterator Find(std::string_view name)
    {
        return std::find_if(m_cards.begin(), m_cards.end(), [&](const Entry& e) { return e.first == name; });
    }
    ICard<T>* Own(std::unique_ptr<ICard<T>> adapter)
    {
        m_adapters.push_back(std::move(adapter));
        return m_adapters.back().get();
    }

    std::vector<Entry> m_cards;
    std::vector<std::unique_ptr<ICard<T>>> m_adapters; ///< The wrappers of plain elements, owned here.
};

} // namespace korvun::engine
