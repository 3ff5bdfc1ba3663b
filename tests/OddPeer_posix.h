#pragma once
// Linux: a peer of the monitor's bus protocol inside the test process, written with GDBus,
// that answers (or does not) as the stand-in monitor never does.

#include <gio/gio.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "MonitorBusProtocol.h"
#include "MonitorLink.h"
#include "SessionBus.h"

namespace vorn::test {

// A peer inside the test that owns the monitor's name and answers as the stand-in monitor never does.
class OddPeer {
public:
    using Reply = std::function<void(GDBusMethodInvocation*)>;

    explicit OddPeer(Reply reply) : reply_(std::move(reply)) {
        std::future<bool> owned = owned_.get_future();
        thread_ = std::thread([this] { Serve(); });
        if (!owned.get()) {
            thread_.join();
            throw std::runtime_error("the odd peer could not own the monitor's name");
        }
    }

    ~OddPeer() {
        g_main_context_invoke(context_, &OddPeer::Quit, loop_);
        thread_.join();
    }

    OddPeer(const OddPeer&) = delete;
    OddPeer& operator=(const OddPeer&) = delete;

    // The handle the link finds for it: this process's id.
    static MonitorHandle Handle() { return static_cast<MonitorHandle>(::getpid()); }

private:
    void Serve() {
        context_ = g_main_context_new();
        g_main_context_push_thread_default(context_);
        loop_ = g_main_loop_new(context_, FALSE);
        BusConnection connection = OpenSessionBus();
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kMonitorInterfaceXml, nullptr);
        static const GDBusInterfaceVTable vtable{&OddPeer::OnCall, nullptr, nullptr, {}};
        const guint object =
            connection ? g_dbus_connection_register_object(connection.get(), kMonitorObjectPath, node->interfaces[0],
                                                           &vtable, this, nullptr, nullptr)
                       : 0;
        const guint name = object ? g_bus_own_name_on_connection(connection.get(), kMonitorBusName,
                                                                 G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE, &OnOwned,
                                                                 &OnNotOwned, this, nullptr)
                                  : 0;
        if (name)
            g_main_loop_run(loop_);
        else
            owned_.set_value(false);
        // Calls left unanswered (by NoAnswer) are answered now, when their callers are gone.
        for (GDBusMethodInvocation* invocation : unanswered_)
            g_dbus_method_invocation_return_dbus_error(invocation, "vorn.Error.Late", "too late");
        if (name) g_bus_unown_name(name);
        if (object) g_dbus_connection_unregister_object(connection.get(), object);
        g_dbus_node_info_unref(node);
        connection.reset();
        g_main_loop_unref(loop_);
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                       GDBusMethodInvocation* invocation, gpointer self) {
        auto* peer = static_cast<OddPeer*>(self);
        if (peer->reply_)
            peer->reply_(invocation);
        else
            peer->unanswered_.push_back(invocation);
    }
    static void OnOwned(GDBusConnection*, const gchar*, gpointer self) { static_cast<OddPeer*>(self)->Settle(true); }
    static void OnNotOwned(GDBusConnection*, const gchar*, gpointer self) {
        auto* peer = static_cast<OddPeer*>(self);
        if (peer->Settle(false)) g_main_loop_quit(peer->loop_);
    }
    static gboolean Quit(gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
    }

    bool Settle(bool owned) {  // true when this settled the outcome
        if (settled_) return false;
        settled_ = true;
        owned_.set_value(owned);
        return true;
    }

    Reply reply_;  // none: keeps every call unanswered while it lives
    std::vector<GDBusMethodInvocation*> unanswered_;
    std::promise<bool> owned_;
    bool settled_ = false;
    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
};

// A peer that never answers.
inline constexpr std::nullptr_t NoAnswer = nullptr;

// An error in place of an answer.
inline OddPeer::Reply ErrorAnswer() {
    return [](GDBusMethodInvocation* invocation) {
        g_dbus_method_invocation_return_dbus_error(invocation, "vorn.Error.Refused", "refused");
    };
}

// An answer of any type. Sent as a raw reply: GDBus would hold back a return value that
// does not match the interface.
inline OddPeer::Reply Answer(const char* format, auto... args) {
    return [=](GDBusMethodInvocation* invocation) {
        GDBusMessage* reply = g_dbus_message_new_method_reply(g_dbus_method_invocation_get_message(invocation));
        g_dbus_message_set_body(reply, g_variant_new(format, args...));
        g_dbus_connection_send_message(g_dbus_method_invocation_get_connection(invocation), reply,
                                       G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
        g_object_unref(reply);
        g_object_unref(invocation);
    };
}

}  // namespace vorn::test
