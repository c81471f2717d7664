#pragma once

#include <QtCore/QObject>

#include <memory>
#include <type_traits>

// A class that shows values, signals and methods of the parts it owns declares them once, as
// rows of a table: a macro TABLE(KIND) whose rows are KIND##VALUE(...), KIND##EVENT(...) and so
// on (VehicleRelays.h is one). The class expands it three times: TABLE(ZVR_RELAY_DECLARE_) in
// its body gives the properties, getters, signals and methods (moc expands macros, so it sees
// the Q_PROPERTY lines); TABLE(ZVR_RELAY_DEFINE_) in its .cpp, with ZVR_RELAY_CLASS defined as
// the class and ZVR_DEFAULT as nothing, their bodies; TABLE(ZVR_RELAY_CONNECT_) in a member
// function, once the parts exist, the connections. A row names the part by the member that
// holds it (a pointer, a std::unique_ptr or the part itself), and the part's getter, signal or
// method.
//
//   VALUE (Type, name, part, getter, signal, (params), partSignal, ...)
//       the property `name`, read from part.getter(), notified by the class's signal
//       `signal(params)`, which is emitted whenever the part emits partSignal; what follows
//       goes into the Q_PROPERTY (WRITE setter).
//   ALSO  (Type, name, part, getter, signal)
//       a property notified by a signal declared elsewhere (an EVENT row, or the class's own).
//   HOST  (Type, name, part, getter, signal)
//       as ALSO, its getter overriding a virtual one of a base (the vehicle's VehicleServiceHost).
//   EVENT (signal, (params), part, partSignal)
//       the class's signal `signal(params)`, emitted whenever the part emits partSignal.
//   TRIGGER(signal, part, partSignal)
//       the class's own signal `signal`, also emitted whenever the part emits partSignal.
//   FIXED (Type, name, part, getter)
//       a CONSTANT property: an object the part keeps for the class's life.
//   GETTER(Type, name, part, getter)
//       a getter for C++ callers only.
//   CALL  (Ret, name, part, method, (params), (args))
//       the Q_INVOKABLE `Ret name(params)`, which calls part.method(args); a default value of a
//       parameter is written ZVR_DEFAULT(value).
//   METHOD(Ret, name, part, method, (params), (args))
//       the same for C++ callers only.
//   OVERRIDE(Ret, name, part, method, (params), (args))
//       as METHOD, overriding a virtual member of a base.
//
// A part that does not exist (yet, or at all) reads as Type{}, and a call to it does
// nothing (and returns Ret{}).

// Inside the class: the properties, getters and signals. Each leaves the access public.
#define ZVR_RELAY_DECLARE_VALUE(Type, name, part, getter, signal, params, partSignal, ...)                             \
    Q_PROPERTY(Type name READ name NOTIFY signal __VA_ARGS__)                                                          \
public:                                                                                                                \
    Type name() const;                                                                                                 \
    Q_SIGNAL void signal params;
#define ZVR_RELAY_DECLARE_ALSO(Type, name, part, getter, signal)                                                       \
    Q_PROPERTY(Type name READ name NOTIFY signal)                                                                      \
public:                                                                                                                \
    Type name() const;
#define ZVR_RELAY_DECLARE_HOST(Type, name, part, getter, signal)                                                       \
    Q_PROPERTY(Type name READ name NOTIFY signal)                                                                      \
public:                                                                                                                \
    Type name() const override;
#define ZVR_RELAY_DECLARE_EVENT(signal, params, part, partSignal)                                                      \
public:                                                                                                                \
    Q_SIGNAL void signal params;
#define ZVR_RELAY_DECLARE_FIXED(Type, name, part, getter)                                                              \
    Q_PROPERTY(Type name READ name CONSTANT)                                                                           \
public:                                                                                                                \
    Type name() const;
#define ZVR_RELAY_DECLARE_GETTER(Type, name, part, getter)                                                             \
public:                                                                                                                \
    Type name() const;
#define ZVR_RELAY_DECLARE_TRIGGER(...)
#define ZVR_RELAY_DECLARE_CALL(Ret, name, part, method, params, args)                                                  \
public:                                                                                                                \
    Q_INVOKABLE Ret name params;
#define ZVR_RELAY_DECLARE_METHOD(Ret, name, part, method, params, args)                                                \
public:                                                                                                                \
    Ret name params;
#define ZVR_RELAY_DECLARE_OVERRIDE(Ret, name, part, method, params, args)                                              \
public:                                                                                                                \
    Ret name params override;
// A parameter's default value, in the declaration only (the .cpp defines it away around its expansion).
#define ZVR_DEFAULT(...) = __VA_ARGS__

// In the class's .cpp, with ZVR_RELAY_CLASS defined as the class and ZVR_DEFAULT as nothing:
// the bodies.
#define ZVR_RELAY_DEFINE_GETTER(Type, name, part, getter, ...)                                                         \
    Type ZVR_RELAY_CLASS::name() const                                                                                 \
    {                                                                                                                  \
        return RelayTable::read<Type>(part, [](auto &p) { return p.getter(); });                                       \
    }
#define ZVR_RELAY_DEFINE_VALUE ZVR_RELAY_DEFINE_GETTER
#define ZVR_RELAY_DEFINE_ALSO ZVR_RELAY_DEFINE_GETTER
#define ZVR_RELAY_DEFINE_HOST ZVR_RELAY_DEFINE_GETTER
#define ZVR_RELAY_DEFINE_FIXED ZVR_RELAY_DEFINE_GETTER
#define ZVR_RELAY_DEFINE_EVENT(...)
#define ZVR_RELAY_DEFINE_TRIGGER(...)
#define ZVR_RELAY_DEFINE_CALL(Ret, name, part, method, params, args)                                                   \
    Ret ZVR_RELAY_CLASS::name params                                                                                   \
    {                                                                                                                  \
        return RelayTable::call<Ret>(part, [&](auto &p) { return p.method args; });                                    \
    }
#define ZVR_RELAY_DEFINE_METHOD ZVR_RELAY_DEFINE_CALL
#define ZVR_RELAY_DEFINE_OVERRIDE ZVR_RELAY_DEFINE_CALL

// In a member function of the class, once its parts exist: the signals passed on.
#define ZVR_RELAY_CONNECT(part, partSignal, signal)                                                                    \
    RelayTable::connect(part, &RelayTable::PartOf<decltype(part)>::partSignal, this,                                   \
                        &std::remove_pointer_t<decltype(this)>::signal);
#define ZVR_RELAY_CONNECT_VALUE(Type, name, part, getter, signal, params, partSignal, ...)                             \
    ZVR_RELAY_CONNECT(part, partSignal, signal)
#define ZVR_RELAY_CONNECT_EVENT(signal, params, part, partSignal) ZVR_RELAY_CONNECT(part, partSignal, signal)
#define ZVR_RELAY_CONNECT_TRIGGER(signal, part, partSignal) ZVR_RELAY_CONNECT(part, partSignal, signal)
#define ZVR_RELAY_CONNECT_ALSO(...)
#define ZVR_RELAY_CONNECT_HOST(...)
#define ZVR_RELAY_CONNECT_FIXED(...)
#define ZVR_RELAY_CONNECT_GETTER(...)
#define ZVR_RELAY_CONNECT_CALL(...)
#define ZVR_RELAY_CONNECT_METHOD(...)
#define ZVR_RELAY_CONNECT_OVERRIDE(...)

namespace RelayTable {

// The class of a part held as the member's declared type (a pointer, a smart pointer or the part).
template <typename Member>
struct PartClass
{
    using type = std::remove_cv_t<std::remove_pointer_t<Member>>;
};
template <typename Part>
struct PartClass<std::unique_ptr<Part>>
{
    using type = Part;
};
template <typename Member>
using PartOf = typename PartClass<std::remove_cvref_t<Member>>::type;

template <typename Part>
Part *address(Part *part)
{
    return part;
}
template <typename Part>
Part *address(const std::unique_ptr<Part> &part)
{
    return part.get();
}
template <typename Part>
const Part *address(const Part &part)
{
    return &part;
}

template <typename T, typename Member, typename Read>
T read(const Member &member, Read readPart)
{
    // A getter of the part need not be const; the vehicle's getters are.
    auto *part = const_cast<PartOf<Member> *>(address(member));
    return part ? static_cast<T>(readPart(*part)) : T{};
}

template <typename R, typename Member, typename Call>
R call(const Member &member, Call callPart)
{
    auto *part = const_cast<PartOf<Member> *>(address(member));
    if constexpr (std::is_void_v<R>) {
        if (part) {
            callPart(*part);
        }
    } else {
        return part ? static_cast<R>(callPart(*part)) : R{};
    }
}

template <typename Member, typename PartSignal, typename Receiver, typename Signal>
void connect(Member &member, PartSignal partSignal, Receiver *receiver, Signal signal)
{
    if (auto *part = const_cast<PartOf<Member> *>(address(member))) {
        QObject::connect(part, partSignal, receiver, signal);
    }
}

} // namespace RelayTable
