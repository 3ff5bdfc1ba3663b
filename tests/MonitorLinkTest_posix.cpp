#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <functional>
#include <future>
#include <thread>

#include "MonitorFixture.h"
#include "MonitorBusProtocol.h"
#include "MonitorLink.h"
#include "SessionBus.h"

namespace vorn {
namespace {

using test::StartMonitor;

using test::BusTest;
using test::ScopedEnv;

// A socket file that nobody listens on any more.
std::string DeadSocket(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(fd);
    return path.string();
}

TEST(MonitorLinkWithoutBusTest, NoBusMeansNoMonitorAndNoCrash) {
    test::TempFolder folder;
    std::filesystem::create_directory("empty");
    std::filesystem::create_directory("stale");
    const std::string dead = DeadSocket(folder.Path() / "dead");
    DeadSocket(folder.Path() / "stale" / "bus");
    const std::string emptyDir = (folder.Path() / "empty").string();
    const std::string staleDir = (folder.Path() / "stale").string();
    struct Case {
        std::optional<std::string> address;
        std::optional<std::string> runtimeDir;
    };
    const std::vector<Case> cases{
        {"unix:path=" + dead, emptyDir},  // a bus that has gone
        {"unix:path=" + (folder.Path() / "missing").string(), std::nullopt},
        {"not an address", std::nullopt},
        {std::nullopt, emptyDir},  // no address and no bus socket where one would be
        {std::nullopt, staleDir},
        {std::nullopt, std::nullopt},
    };
    const ScopedEnv display("DISPLAY", ":99");  // GLib must not try to launch a bus for it
    for (const Case& c : cases) {
        const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address);
        const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir);
        const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
        EXPECT_EQ(link->FindMonitor(), 0u) << c.address.value_or("-") << " " << c.runtimeDir.value_or("-");
        EXPECT_EQ(link->NotifyMonitor(0), 0);
        EXPECT_EQ(link->NotifyMonitor(1), 0);
    }
}

class MonitorLinkTest : public BusTest {
protected:
    std::unique_ptr<MonitorLink> link_ = OpenMonitorLink();
};

TEST_F(MonitorLinkTest, NoMonitorOnTheBus) {
    EXPECT_EQ(link_->FindMonitor(), 0u);
    EXPECT_EQ(link_->NotifyMonitor(0), 0);
    EXPECT_EQ(link_->NotifyMonitor(static_cast<MonitorHandle>(::getpid())), 0);  // never found: nothing is sent
}

TEST_F(MonitorLinkTest, MonitorKilledDuringTheCallGivesZero) {
    const auto monitor = StartMonitor({"--result", "5", "--delay", "600000"});
    const MonitorHandle handle = link_->FindMonitor();
    std::thread killer([&] {
        // Once the monitor has printed the message it is waiting to answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (monitor->Output().find("--- #1") == std::string::npos && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(monitor->Pid(), SIGKILL);
    });
    EXPECT_EQ(link_->NotifyMonitor(handle), 0);
    killer.join();
}

// No time-out, not even the library's own default (which this variable would shorten).
TEST_F(MonitorLinkTest, SlowAnswerIsWaitedForWhateverTheLibraryDefault) {
    const ScopedEnv timeout("SYSTEMD_BUS_TIMEOUT", "300ms");
    const auto monitor = StartMonitor({"--result", "9", "--delay", "1500"});
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
    EXPECT_EQ(link->NotifyMonitor(link->FindMonitor()), 9);
    EXPECT_EQ(monitor->Stop(), 0) << monitor->Errors();
}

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
        static_cast<OddPeer*>(self)->reply_(invocation);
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

    Reply reply_;
    std::promise<bool> owned_;
    bool settled_ = false;
    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
};

// An answer of any type. Sent as a raw reply: GDBus would hold back a return value that
// does not match the interface.
OddPeer::Reply Answer(const char* format, auto... args) {
    return [=](GDBusMethodInvocation* invocation) {
        GDBusMessage* reply = g_dbus_message_new_method_reply(g_dbus_method_invocation_get_message(invocation));
        g_dbus_message_set_body(reply, g_variant_new(format, args...));
        g_dbus_connection_send_message(g_dbus_method_invocation_get_connection(invocation), reply,
                                       G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
        g_object_unref(reply);
        g_object_unref(invocation);
    };
}

TEST_F(MonitorLinkTest, AnyAnswerButOneSigned32BitNumberGivesZero) {
    struct Case {
        const char* what;
        OddPeer::Reply reply;
        std::int32_t expected;
    };
    const std::vector<Case> cases{
        {"(i)", Answer("(i)", 9), 9},  // the one right answer, so that the peer itself is known to work
        {"(ii)", Answer("(ii)", 9, 10), 0},
        {"(u)", Answer("(u)", 9u), 0},
        {"(x)", Answer("(x)", gint64{9}), 0},
        {"(s)", Answer("(s)", "9"), 0},
        {"()", Answer("()"), 0},
        {"error",
         [](GDBusMethodInvocation* invocation) {
             g_dbus_method_invocation_return_dbus_error(invocation, "vorn.Error.Refused", "refused");
         },
         0},
    };
    for (const Case& c : cases) {
        const OddPeer peer(c.reply);
        const MonitorHandle handle = link_->FindMonitor();
        EXPECT_EQ(handle, static_cast<MonitorHandle>(::getpid())) << c.what;
        EXPECT_EQ(link_->NotifyMonitor(handle), c.expected) << c.what;
    }
}

// Owners that follow one another in one process share its handle: each notification
// goes to the owner found at the lookup before it, never to one that has gone.
TEST_F(MonitorLinkTest, NextOwnerInTheSameProcessIsTheOneNotified) {
    for (const std::int32_t result : {1, 2, 3}) {
        const OddPeer peer(Answer("(i)", result));
        const MonitorHandle handle = link_->FindMonitor();
        EXPECT_EQ(handle, static_cast<MonitorHandle>(::getpid()));
        EXPECT_EQ(link_->NotifyMonitor(handle), result);
    }
}

// A bus daemon of the test's own, listening at `address` (a socket file at `socket`).
class PrivateBus {
public:
    PrivateBus(const std::string& address, std::filesystem::path socket) : socket_(std::move(socket)) {
        std::filesystem::remove(socket_);
        const std::string log = socket_.string() + ".log";
        std::vector<std::string> argv{"dbus-daemon", "--session", "--nofork", "--address=" + address};
        std::vector<char*> pointers;
        for (std::string& arg : argv) pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int error = posix_spawnp(&pid_, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) throw std::runtime_error("cannot start dbus-daemon");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::error_code ignored;
        while (!std::filesystem::is_socket(socket_, ignored)) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("dbus-daemon did not listen in time");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~PrivateBus() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        std::error_code ignored;
        std::filesystem::remove(socket_, ignored);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

private:
    std::filesystem::path socket_;
    pid_t pid_ = 0;
};

// Without DBUS_SESSION_BUS_ADDRESS the bus is $XDG_RUNTIME_DIR/bus, whatever characters its path holds.
TEST_F(MonitorLinkTest, FindsTheBusInTheRuntimeFolderWhateverItsPath) {
    const std::filesystem::path runtimeDir = folder_.Path() / "run time %41,;=";
    std::filesystem::create_directory(runtimeDir);
    const PrivateBus bus("unix:path=" + folder_.Path().string() + "/run%20time%20%2541%2c%3b%3d/bus",
                         runtimeDir / "bus");
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", runtimeDir.string());
    const auto monitor = StartMonitor({"--result", "4"});
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
    const MonitorHandle handle = link->FindMonitor();
    EXPECT_EQ(handle, monitor->Handle());
    EXPECT_EQ(link->NotifyMonitor(handle), 4);
    EXPECT_EQ(monitor->Stop(), 0) << monitor->Errors();
}

// A link outlives its bus: after a restart it connects again, and nothing it learnt of
// the old bus's names is used on the new one, which hands out the same unique names again.
TEST_F(MonitorLinkTest, BusThatRestartsIsReachedAgainWithNothingKeptFromBefore) {
    const std::filesystem::path socket = folder_.Path() / "bus";
    const std::string address = "unix:path=" + socket.string();
    const ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", address);
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
    auto bus = std::make_unique<PrivateBus>(address, socket);
    const auto first = StartMonitor({"--result", "1"}, "first.out");
    const MonitorHandle firstHandle = link->FindMonitor();
    EXPECT_EQ(firstHandle, first->Handle());
    EXPECT_EQ(link->NotifyMonitor(firstHandle), 1);
    bus.reset();
    first->Wait();  // it ends with its bus

    bus = std::make_unique<PrivateBus>(address, socket);
    const auto second = StartMonitor({"--result", "2"}, "second.out");
    EXPECT_EQ(link->NotifyMonitor(firstHandle), 0);
    const MonitorHandle secondHandle = link->FindMonitor();
    EXPECT_EQ(secondHandle, second->Handle());
    EXPECT_EQ(link->NotifyMonitor(secondHandle), 2);
    EXPECT_EQ(second->Stop(), 0) << second->Errors();
    EXPECT_EQ(second->Blocks().size(), 1u);  // the stale handle's message never reached it
}

}  // namespace
}  // namespace vorn
