#pragma once
#include <QObject>
#include <functional>

// Runs one handler. An engine fault it does not handle itself is shown with
// the engine's message and ends the program, as the journal always did.
void RunGuarded(const std::function<void()>& handler);

// connect() for window handlers: pointer to member, always guarded.
template <typename Sender, typename Signal, typename Receiver, typename... Args>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(Args...))
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        RunGuarded([&] { (receiver->*handler)(args...); });
    });
}
