#pragma once
#include <QObject>
#include <functional>
#include <type_traits>

// Runs one handler. An engine fault it does not handle itself is shown with
// the engine's message and ends the program, as the journal always did.
void RunGuarded(const std::function<void()>& handler);

// connect() for window handlers: pointer to member (of the receiver's class
// or a base of it), always guarded.
template <typename Sender, typename Signal, typename Receiver, typename Owner, typename... Args>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Owner::*handler)(Args...))
{
    static_assert(std::is_base_of_v<Owner, Receiver>);
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        RunGuarded([&] { (receiver->*handler)(args...); });
    });
}
