#pragma once

#include "game/matchrecords/lobby/KorvunPacket.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvun::game {

/// The mark on a member that a message may call (METHOD) or set (PROPERTY).
struct NetworkReceiver {
    enum class Reciever : int32_t { METHOD = 0, PROPERTY = 1 };
    Reciever receiverType = Reciever::METHOD;
};

/// The largest FLOAT a received value may hold: no message between two games carries a number past a billion
/// (amounts, modifiers, timers and scores are far smaller), and the receivers add what they get to the region.
inline constexpr float kLargestReceivedFloat = 1e9f;

/// How a received value fits a member's parameter or field of type T: its own kind, and the conversions the
/// receivers rely on (an INTEGER as an enumeration or widened, a RECEIPT as its number, a FLOAT into an optional).
/// A FLOAT that is no number, an infinity or past kLargestReceivedFloat fits no number: the receivers would book
/// it as an amount.
template <class T> std::optional<T> FitPacketValue(const PacketValue& value)
{
    if constexpr (!std::is_same_v<T, PacketValue>) {
        if (const float* f = value.As<float>(); f != nullptr && !(std::abs(*f) <= kLargestReceivedFloat))
            return std::nullopt;
    }
    if constexpr (std::is_same_v<T, PacketValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::optional<float>>) {
        if (const float* f = value.As<float>()) return std::optional<float>(*f);
        return std::nullopt;
    } else if constexpr (std::is_enum_v<T> && !std::is_same_v<T, ReceiptName>) {
        if (const int32_t* i = value.As<int32_t>()) return static_cast<T>(*i);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (const int32_t* i = value.As<int32_t>()) return *i;
        if (const ReceiptName* r = value.As<ReceiptName>()) return static_cast<int32_t>(*r);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, double>) {
        if (const int32_t* i = value.As<int32_t>()) return static_cast<T>(*i);
        if constexpr (std::is_same_v<T, double>)
            if (const float* f = value.As<float>()) return static_cast<double>(*f);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, float>) {
        if (const float* f = value.As<float>()) return *f;
        if (const int32_t* i = value.As<int32_t>()) return static_cast<float>(*i);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        if (const uint64_t* u = value.As<uint64_t>()) return *u;
        if (const int32_t* i = value.As<int32_t>()) return static_cast<uint64_t>(*i);
        return std::nullopt;
    } else {
        if (const T* v = value.As<T>()) return *v;
        return std::nullopt;
    }
}

/// One public member of a receiver, published under its exact name: a method with its parameter count, or a
/// field; marked for the network or not (an unmarked member of a searched name is reported and skipped).
struct ReceiverMember {
    enum class Kind { Method, Field };
    std::string name;
    Kind kind = Kind::Method;
    std::optional<NetworkReceiver> mark;
    size_t parameterCount = 0;
    /// Calls the method with the values, or sets the field to the first; false when a value does not fit.
    std::function<bool(const PacketValues&)> apply;
};

/// The members one receiver publishes, in the order a search looks at them.
class ReceiverMembers {
public:
    /// A method that a METHOD message of its name may call.
    template <class... Args> ReceiverMembers& Method(std::string name, std::function<void(Args...)> method)
    {
        return Add(std::move(name), ReceiverMember::Kind::Method, NetworkReceiver { NetworkReceiver::Reciever::METHOD },
            sizeof...(Args), MakeCall<std::decay_t<Args>...>(std::move(method)));
    }
    /// A field that a PROPERTY message of its name may set.
    template <class T> ReceiverMembers& Field(std::string name, T& field)
    {
        return Add(std::move(name), ReceiverMember::Kind::Field,
            NetworkReceiver { NetworkReceiver::Reciever::PROPERTY }, 1, [&field](const PacketValues& values) {
                std::optional<T> fitted = FitPacketValue<T>(values.front());
                if (!fitted) return false;
                field = std::move(*fitted);
                return true;
            });
    }
    /// A public member without the network mark, or with the other kind's mark: found by a search and refused.
    ReceiverMembers& Unmarked(std::string name, ReceiverMember::Kind kind,
        std::optional<NetworkReceiver> wrongMark = {}, size_t parameterCount = 0)
    {
        return Add(std::move(name), kind, wrongMark, parameterCount, [](const PacketValues&) { return false; });
    }

    /// The member of that exact name and kind, or none.
    const ReceiverMember* Find(std::string_view name, ReceiverMember::Kind kind) const
    {
        for (const auto& member : m_members)
            if (member->kind == kind && member->name == name) return member.get();
        return nullptr;
    }
    size_t size() const { return m_members.size(); }
    /// The members in search order, for what lists the messages a receiver takes.
    const ReceiverMember& operator[](size_t index) const { return *m_members.at(index); }

private:
    ReceiverMembers& Add(std::string name, ReceiverMember::Kind kind, std::optional<NetworkReceiver> mark,
        size_t parameterCount, std::function<bool(const PacketValues&)> apply)
    {
        // Members are held by pointer so that a dispatch cache may keep one while the table grows.
        m_members.push_back(std::make_unique<ReceiverMember>(
            ReceiverMember { std::move(name), kind, mark, parameterCount, std::move(apply) }));
        return *this;
    }

    template <class... Args>
    static std::function<bool(const PacketValues&)> MakeCall(std::function<void(Args...)> method)
    {
        return [method = std::move(method)](const PacketValues& values) {
            return CallWith(method, values, std::index_sequence_for<Args...> {});
        };
    }
    template <class... Args, size_t... I>
    static bool CallWith(
        const std::function<void(Args...)>& method, const PacketValues& values, std::index_sequence<I...>)
    {
        std::tuple<std::optional<Args>...> fitted { FitPacketValue<Args>(values[I])... };
        if (!(std::get<I>(fitted).has_value() && ...)) return false;
        method(std::move(*std::get<I>(fitted))...);
        return true;
    }

    std::vector<std::unique_ptr<ReceiverMember>> m_members;
};

/// A plain object owned by a receiving component whose members are searched as well.
class IKorvunSubPacketReceiver {
public:
    virtual ~IKorvunSubPacketReceiver() = default;
    virtual const ReceiverMembers& NetworkMembers() const = 0;
};

/// A component that receives messages, and the objects it owns that do too.
class IKorvunPacketReceiver {
public:
    virtual ~IKorvunPacketReceiver() = default;
    virtual const ReceiverMembers& NetworkMembers() const = 0;
    /// Owned objects searched after the component, in order; absent entries are skipped.
    virtual std::vector<IKorvunSubPacketReceiver*> NonMonoReceivers() { return {}; }
};

} // namespace korvun::game
