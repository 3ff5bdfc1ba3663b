// The stand-in monitor's window on Linux: it owns the monitor's name on the session
// bus and answers the method that stands for the window message.

#include <glib-unix.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <string>

#include "MonitorBusProtocol.h"
#include "MonitorLink.h"
#include "MonitorWindow.h"
#include "SessionBus.h"
#include "VornError.h"

namespace vorn::monitor {

namespace {

constexpr guint32 kDoNotQueue = 4;    // RequestName flag: fail rather than wait for the name
constexpr guint32 kPrimaryOwner = 1;  // RequestName reply
constexpr guint32 kNameExists = 3;    // RequestName reply

class DbusMonitorWindow final : public MonitorWindow {
public:
    DbusMonitorWindow() {
        std::string whyNot;
        connection_ = OpenSessionBus(&whyNot);
        if (!connection_) throw VornError(whyNot);
        // Before the name is ours, so that a stop request from then on ends the program cleanly.
        signalSources_[0] = g_unix_signal_add(SIGINT, &DbusMonitorWindow::OnStopSignal, this);
        signalSources_[1] = g_unix_signal_add(SIGTERM, &DbusMonitorWindow::OnStopSignal, this);
        try {
            Register();
            RequestName();
        } catch (...) {
            Release();
            throw;
        }
    }

    ~DbusMonitorWindow() override { Release(); }

    std::string Where() const override {
        return std::string(kMonitorBusName) + " on the session bus, handle " + std::to_string(::getpid());
    }

    void Run(const NotificationHandler& handler) override {
        handler_ = &handler;
        loop_ = g_main_loop_new(nullptr, FALSE);
        const gulong closed =
            g_signal_connect(connection_.get(), "closed", G_CALLBACK(&DbusMonitorWindow::OnClosed), this);
        g_main_loop_run(loop_);
        g_signal_handler_disconnect(connection_.get(), closed);
        g_main_loop_unref(loop_);
        loop_ = nullptr;
        handler_ = nullptr;
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    void Register() {
        GError* error = nullptr;
        node_ = g_dbus_node_info_new_for_xml(kMonitorInterfaceXml, &error);
        if (node_)
            registration_ = g_dbus_connection_register_object(connection_.get(), kMonitorObjectPath,
                                                              node_->interfaces[0], &kVtable, this, nullptr, &error);
        if (!registration_) {
            const std::string message = std::string("cannot serve ") + kMonitorObjectPath + ": " + error->message;
            g_error_free(error);
            throw VornError(message);
        }
    }

    void RequestName() {
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_sync(
            connection_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", kMonitorBusName, kDoNotQueue), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1,
            nullptr, &error);
        if (!reply) {
            const std::string message = std::string("cannot own ") + kMonitorBusName + ": " + error->message;
            g_error_free(error);
            throw VornError(message);
        }
        guint32 code = 0;
        g_variant_get(reply, "(u)", &code);
        g_variant_unref(reply);
        if (code == kPrimaryOwner) return;
        std::string message = std::string("another monitor already owns ") + kMonitorBusName + " on the session bus";
        if (code == kNameExists) {
            if (const MonitorHandle other = OpenMonitorLink()->FindMonitor())
                message += " (handle " + std::to_string(other) + ")";
        }
        throw VornError(message);
    }

    static void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        static_cast<DbusMonitorWindow*>(self)->Reply(parameters, invocation);
    }

    void Reply(GVariant* parameters, GDBusMethodInvocation* invocation) {
        // The bus checks the arguments against the interface, so they are (uui) here.
        Notification notification{};
        g_variant_get(parameters, kMonitorMethodArgs, &notification.message, &notification.wParam,
                      &notification.lParam);
        try {
            const Answer answer = (*handler_)(notification);
            g_dbus_method_invocation_return_value(invocation, g_variant_new(kMonitorMethodReply, answer.result));
            if (answer.last) Stop();
        } catch (...) {
            // Exceptions must not cross GLib's C frames: hand it to Run.
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed",
                                                       "the monitor failed");
            failure_ = std::current_exception();
            Stop();
        }
    }

    static gboolean OnStopSignal(gpointer self) {
        static_cast<DbusMonitorWindow*>(self)->Stop();
        return G_SOURCE_CONTINUE;
    }

    static void OnClosed(GDBusConnection*, gboolean, GError*, gpointer self) {
        auto* window = static_cast<DbusMonitorWindow*>(self);
        window->failure_ = std::make_exception_ptr(VornError("the session bus went away"));
        window->Stop();
    }

    void Stop() {
        if (loop_) g_main_loop_quit(loop_);
    }

    void Release() {
        for (guint source : signalSources_) g_source_remove(source);
        if (registration_) g_dbus_connection_unregister_object(connection_.get(), registration_);
        if (node_) g_dbus_node_info_unref(node_);
    }

    static constexpr GDBusInterfaceVTable kVtable{&DbusMonitorWindow::OnMethodCall, nullptr, nullptr, {}};

    BusConnection connection_;
    GDBusNodeInfo* node_ = nullptr;
    guint registration_ = 0;
    guint signalSources_[2]{};
    GMainLoop* loop_ = nullptr;
    const NotificationHandler* handler_ = nullptr;
    std::exception_ptr failure_;
};

}  // namespace

std::unique_ptr<MonitorWindow> OpenMonitorWindow() { return std::make_unique<DbusMonitorWindow>(); }

}  // namespace vorn::monitor
