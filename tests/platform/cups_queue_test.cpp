// CUPS queues against a real cupsd of the test's own: the states of its queues and
// of the default destination, servers that cannot answer, jobs that arrive in the
// queue's device file unchanged, and jobs that fail with a reason.
#include "platform/ports/cups_queue.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/absent_servers.h"
#include "tests/support/cupsd.h"
#include "tests/support/scratch.h"

namespace {

using cupsq::JobFormat;
using cupsq::QueueState;

// Points libcups at `server` for the object's life, with no user default in the way.
class ServerSetting {
 public:
  explicit ServerSetting(const std::string& server) {
    if (const char* old = ::getenv("CUPS_SERVER")) previous_ = old;
    ::setenv("CUPS_SERVER", server.c_str(), 1);
    ::unsetenv("LPDEST");
    ::unsetenv("PRINTER");
  }
  ~ServerSetting() {
    if (previous_.empty()) {
      ::unsetenv("CUPS_SERVER");
    } else {
      ::setenv("CUPS_SERVER", previous_.c_str(), 1);
    }
  }
  ServerSetting(const ServerSetting&) = delete;
  ServerSetting& operator=(const ServerSetting&) = delete;

 private:
  std::string previous_;
};

// A test with a private cupsd that libcups reaches; skipped, with the reason, when
// cupsd cannot start here.
class CupsQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Started()) GTEST_SKIP() << "no private CUPS server: " << server_.WhyNot();
    setting_ = std::make_unique<ServerSetting>(server_.Socket());
  }
  void TearDown() override { setting_.reset(); }
  std::string DeviceText(const std::string& queue) const {
    const support::Bytes bytes = support::ReadBytes(server_.DeviceFile(queue));
    return std::string(bytes.begin(), bytes.end());
  }

  support::TestCupsServer server_;
  std::unique_ptr<ServerSetting> setting_;
};

TEST_F(CupsQueue, StateOfEachQueue) {
  const std::string longest(127, 'q');
  for (const char* queue : {"ready", "refusing", "stopped", "both", "per%41cent"}) {
    ASSERT_TRUE(server_.AddQueue(queue)) << server_.WhyNot();
  }
  ASSERT_TRUE(server_.AddQueue(longest)) << server_.WhyNot();
  ASSERT_TRUE(server_.Reject("refusing") && server_.Disable("stopped")) << server_.WhyNot();
  ASSERT_TRUE(server_.Reject("both") && server_.Disable("both")) << server_.WhyNot();
  // clang-format off
  const struct { std::string queue; QueueState state; } cases[] = {
      {"ready",    QueueState::Ready},
      {longest,    QueueState::Ready},
      {"refusing", QueueState::Refusing},
      {"stopped",  QueueState::Stopped},
      {"both",     QueueState::Refusing},  // jobs are refused before a stop matters
      {"nosuch",   QueueState::Missing},
      {"per%41cent", QueueState::Ready},    // a '%' in a name is sent escaped,
      {"perAcent",   QueueState::Missing},  // not read as an escape
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(cupsq::StateOf(c.queue), c.state) << c.queue;
}

// Names that are no CUPS queue never reach the server, even those that would land
// on an existing queue if they went into a URI unchecked.
TEST_F(CupsQueue, BadNamesAreNoQueue) {
  ASSERT_TRUE(server_.AddQueue("ready")) << server_.WhyNot();
  const std::string bad[] = {
      "ready#x",     "ready?x", "ready/../ready",           "x/../ready", "ready@localhost", "with space",
      "tab\there",   "ready\n", std::string("ready\0x", 7), "quote\"",    "apos'",           "back\\slash",
      "caf\xc3\xa9", "del\x7f", std::string(128, 'q'), ".", ".."};
  for (const std::string& name : bad) {
    EXPECT_EQ(cupsq::StateOf(name), QueueState::Missing) << name;
    std::string error;
    EXPECT_FALSE(cupsq::SendJob(name, "T", JobFormat::Raw, "x", &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  EXPECT_TRUE(server_.WaitForJobsDone());
  EXPECT_TRUE(server_.CompletedJobTitles().empty());
}

TEST_F(CupsQueue, DefaultDestination) {
  ASSERT_TRUE(server_.AddQueue("other")) << server_.WhyNot();
  EXPECT_EQ(cupsq::StateOf(""), QueueState::Missing);
  std::string error;
  EXPECT_FALSE(cupsq::SendJob("", "T", JobFormat::Raw, "x", &error));
  EXPECT_EQ(error, "CUPS has no default destination");

  ASSERT_TRUE(server_.AddQueue("main", true)) << server_.WhyNot();
  EXPECT_EQ(cupsq::StateOf(""), QueueState::Ready);
  ASSERT_TRUE(cupsq::SendJob("", "To the default", JobFormat::Raw, "default bytes", &error)) << error;
  ASSERT_TRUE(server_.WaitForJobsDone()) << server_.WhyNot();
  EXPECT_EQ(DeviceText("main"), "default bytes");
  EXPECT_EQ(DeviceText("other"), "");

  ASSERT_TRUE(server_.Reject("main")) << server_.WhyNot();
  EXPECT_EQ(cupsq::StateOf(""), QueueState::Refusing);
}

// Every byte value, and a job larger than a megabyte, arrive byte for byte.
TEST_F(CupsQueue, RawJobArrivesUnchanged) {
  ASSERT_TRUE(server_.AddQueue("raw")) << server_.WhyNot();
  std::string everyByte;
  for (int round = 0; round < 4; ++round) {
    for (int value = 0; value < 256; ++value) everyByte.push_back(static_cast<char>(round % 2 ? 255 - value : value));
  }
  std::string large(1536 * 1024 + 7, '\0');
  std::mt19937 random(20);
  for (char& c : large) c = static_cast<char>(random());
  for (const std::string* document : {&everyByte, &large}) {
    std::string error;
    ASSERT_TRUE(cupsq::SendJob("raw", "Raw job", JobFormat::Raw, *document, &error)) << error;
    ASSERT_TRUE(server_.WaitForJobsDone()) << server_.WhyNot();
    const std::string arrived = DeviceText("raw");
    EXPECT_EQ(arrived.size(), document->size());
    EXPECT_TRUE(arrived == *document);
  }
}

TEST_F(CupsQueue, PdfJobArrivesUnchangedWithItsTitle) {
  ASSERT_TRUE(server_.AddQueue("pdf")) << server_.WhyNot();
  const std::string pdf =
      "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj\n"
      "2 0 obj <</Type /Pages /Kids [] /Count 0>> endobj\ntrailer <</Root 1 0 R>>\n%%EOF\n";
  std::string error;
  ASSERT_TRUE(cupsq::SendJob("pdf", "STOCK EVALUATION", JobFormat::Pdf, pdf, &error)) << error;
  ASSERT_TRUE(server_.WaitForJobsDone()) << server_.WhyNot();
  EXPECT_TRUE(DeviceText("pdf") == pdf);
  EXPECT_EQ(server_.CompletedJobTitles(), std::vector<std::string>{"STOCK EVALUATION"});
}

TEST_F(CupsQueue, FailedJobGivesReason) {
  ASSERT_TRUE(server_.AddQueue("refusing") && server_.Reject("refusing")) << server_.WhyNot();
  for (const char* queue : {"nosuch", "refusing"}) {
    std::string error;
    EXPECT_FALSE(cupsq::SendJob(queue, "T", JobFormat::Pdf, "%PDF-1.4\n", &error)) << queue;
    EXPECT_NE(error.find(queue), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// A changed CUPS_SERVER counts at the next call: nothing of the last server is kept.
TEST_F(CupsQueue, ChangedServerIsRead) {
  ASSERT_TRUE(server_.AddQueue("ready")) << server_.WhyNot();
  EXPECT_EQ(cupsq::StateOf("ready"), QueueState::Ready);
  {
    support::ScratchDirectory scratch;
    const ServerSetting nobody(scratch.path() + "/nobody.sock");
    EXPECT_EQ(cupsq::StateOf("ready"), QueueState::NoServer);
  }
  EXPECT_EQ(cupsq::StateOf("ready"), QueueState::Ready);
}

// ---- servers that do not answer (no cupsd needed) ----

// Short limits for the servers that never answer, so that each case waits little;
// the wait step counts the slices waited.
class ShortTimeouts {
 public:
  ShortTimeouts() {
    // Above the second that libcups itself waits for a "100 Continue", so that the
    // slices of a wait, with the wait step between, come after it.
    cupsq::SetTimeouts({500, 1.3, 1.3, 1.3});
    steps = 0;
    cupsq::SetWaitStep([] { ++steps; });
  }
  ~ShortTimeouts() {
    cupsq::SetTimeouts(cupsq::DefaultTimeouts());
    cupsq::SetWaitStep(nullptr);
  }
  ShortTimeouts(const ShortTimeouts&) = delete;
  ShortTimeouts& operator=(const ShortTimeouts&) = delete;
  static inline int steps = 0;
};

enum class Absent { nobody, silent, tricklingFast, tricklingSlow, closedPort, closedPortByName, unknownHost };

struct AbsentCase {
  const char* name;
  Absent kind;
  bool waits;  // the server keeps the client waiting with nothing, so the wait step runs
};

// clang-format off
const AbsentCase kAbsentServers[] = {
  {"socket_nobody_listens_on",          Absent::nobody,           false},
  {"server_that_never_answers",         Absent::silent,           true},
  {"server_trickling_faster_than_a_wait", Absent::tricklingFast,  false},
  {"server_trickling_slower_than_a_wait", Absent::tricklingSlow,  true},
  {"loopback_port_nobody_listens_on",   Absent::closedPort,       false},
  {"the_same_by_a_name_looked_up",      Absent::closedPortByName, false},
  {"name_that_does_not_resolve",        Absent::unknownHost,      false},
};
// clang-format on

enum class Request { stateOfTheDefault, stateOfAQueue, job };

class CupsNoServer : public ::testing::TestWithParam<std::tuple<AbsentCase, Request>> {};

// Each kind of absent server is no server, for a state and for a job, within the
// request's deadline (a case that outlasts it hangs, and the test's timeout fails it).
TEST_P(CupsNoServer, IsNoServer) {
  const auto& [c, request] = GetParam();
  const ShortTimeouts limits;
  support::ScratchDirectory scratch;
  const std::string socket = scratch.path() + "/cups.sock";
  std::unique_ptr<support::SilentSocket> silent;
  std::unique_ptr<support::TricklingServer> trickling;
  std::string server = socket;
  switch (c.kind) {
    case Absent::nobody: break;
    case Absent::silent: silent = std::make_unique<support::SilentSocket>(socket); break;
    case Absent::tricklingFast: trickling = std::make_unique<support::TricklingServer>(socket, std::chrono::milliseconds(20)); break;
    case Absent::tricklingSlow: trickling = std::make_unique<support::TricklingServer>(socket, std::chrono::milliseconds(300)); break;
    case Absent::closedPort: server = "127.0.0.1:1"; break;
    case Absent::closedPortByName: server = "localhost:1"; break;
    case Absent::unknownHost: server = "no-such-host.invalid"; break;
  }
  const ServerSetting setting(server);
  if (request == Request::job) {
    std::string error;
    EXPECT_FALSE(cupsq::SendJob("ready", "T", JobFormat::Raw, "x", &error));
    EXPECT_FALSE(error.empty());
  } else {
    EXPECT_EQ(cupsq::StateOf(request == Request::stateOfAQueue ? "ready" : ""), QueueState::NoServer);
  }
  if (c.waits) {
    EXPECT_GT(ShortTimeouts::steps, 0) << "the wait step never ran while the server kept the client waiting";
  }
}

// What the wait step throws (the window closed during a print) ends the request and
// comes out of the call once the request is over, never through libcups; the next
// request is not touched by it.
TEST(CupsWaitStep, WhatItThrowsEndsTheRequestAndComesOutOfTheCall) {
  struct WindowClosed {};
  const ShortTimeouts limits;
  cupsq::SetWaitStep([] { throw WindowClosed{}; });
  support::ScratchDirectory scratch;
  const support::SilentSocket silent(scratch.path() + "/cups.sock");
  const ServerSetting setting(scratch.path() + "/cups.sock");
  EXPECT_THROW(cupsq::StateOf("ready"), WindowClosed);
  std::string error;
  EXPECT_THROW(cupsq::SendJob("ready", "T", JobFormat::Raw, "x", &error), WindowClosed);
  cupsq::SetWaitStep(nullptr);
  EXPECT_EQ(cupsq::StateOf("ready"), QueueState::NoServer);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<AbsentCase, Request>>& info) {
  static const char* const kRequests[] = {"state_of_the_default", "state_of_a_queue", "job"};
  return std::string(std::get<0>(info.param).name) + "_" + kRequests[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Servers, CupsNoServer,
                         ::testing::Combine(::testing::ValuesIn(kAbsentServers),
                                            ::testing::Values(Request::stateOfTheDefault, Request::stateOfAQueue,
                                                              Request::job)),
                         CaseName);

}  // namespace
